// stb_image's implementation, once for this program (tests/support/PngFile.h).
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
