#pragma once
// The GL entry points of the backend: through epoxy on the desktop (GL 3.3 core, or GLES 3.0),
// emscripten's GLES 3.0 headers over WebGL 2 in the browser. The backend uses the calls common
// to both.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
