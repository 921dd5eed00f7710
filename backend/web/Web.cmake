# The browser build (scripts/web runs it through emcmake): the same layers as the desktop build
# without the tests, benchmarks and tools, and the program from app/ with app/web/WebMain.cpp
# as its main. The libraries come from CURBSIDE_WEB_PREFIX: SDL2, FreeType and Bullet built
# from Debian's sources by scripts/web, the header-only ones linked in from their -dev packages.
# OpenAL is emscripten's own, over Web Audio.
set(CURBSIDE_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the libraries built for the web")
if(NOT EXISTS "${CURBSIDE_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in '${CURBSIDE_WEB_PREFIX}': build through scripts/web")
endif()
set(WEB_INCLUDE ${CURBSIDE_WEB_PREFIX}/include)
set(WEB_LIB ${CURBSIDE_WEB_PREFIX}/lib)

# Standard headers that emscripten's libc++ lacks (see each).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/backend/web/compat)
add_compile_options(-Wno-deprecated-experimental-coroutine)

# The game throws and catches (damaged files, bad JSON): C++ exceptions on.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# A finished routine resumes the one awaiting it by a tail call (symmetric transfer), so the
# program needs WebAssembly tail calls (Chromium 112, Firefox 121, Safari 18.2 and later).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

add_library(web_headers INTERFACE)
target_include_directories(web_headers SYSTEM INTERFACE ${WEB_INCLUDE} ${WEB_INCLUDE}/bullet ${WEB_INCLUDE}/stb)
target_compile_definitions(web_headers INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)

curbside_sources(ENGINE_SOURCES engine)
add_library(curbside_engine STATIC ${ENGINE_SOURCES})
target_include_directories(curbside_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(curbside_engine PUBLIC web_headers ${WEB_LIB}/libBulletCollision.a ${WEB_LIB}/libLinearMath.a)

curbside_sources(FOUNDATION_SOURCES foundation)
add_library(curbside_foundation STATIC ${FOUNDATION_SOURCES})
target_link_libraries(curbside_foundation PUBLIC curbside_engine)

curbside_sources(GAME_SOURCES ${CURBSIDE_GAME_FOLDERS})
add_library(curbside_game STATIC ${GAME_SOURCES})
target_link_libraries(curbside_game PUBLIC curbside_foundation)

curbside_sources(TOOLS_SOURCES tools)
list(FILTER TOOLS_SOURCES EXCLUDE REGEX ".*/main_[^/]*\\.cpp$")
add_library(curbside_tools STATIC ${TOOLS_SOURCES})
target_link_libraries(curbside_tools PUBLIC curbside_game)

curbside_sources(BACKEND_SOURCES backend)
list(FILTER BACKEND_SOURCES EXCLUDE REGEX ".*/backend/sanitize/.*")
add_library(curbside_backend STATIC ${BACKEND_SOURCES})
target_include_directories(curbside_backend SYSTEM PUBLIC ${WEB_INCLUDE}/freetype2)
target_link_libraries(curbside_backend PUBLIC curbside_engine ${WEB_LIB}/libSDL2.a ${WEB_LIB}/libfreetype.a openal)

# The desktop's main, the windowed game's loop and the loader of the window module stay out
# (the backend is linked in); the rest of app/ is shared.
curbside_sources(APP_SOURCES app)
list(FILTER APP_SOURCES EXCLUDE REGEX ".*/app/(main|WindowedGame|WindowMemory)\\.cpp$|.*/app/module/.*")
add_executable(curbside ${APP_SOURCES})
target_link_libraries(curbside PRIVATE curbside_tools curbside_backend)
target_compile_definitions(curbside PRIVATE CURBSIDE_VERSION="${PROJECT_VERSION}")
# The options come in pairs: SHELL: keeps CMake from folding the repeated --preload-file.
set(WEB_FONTS /usr/share/fonts/truetype/dejavu)
target_link_options(curbside PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sEXPORTED_FUNCTIONS=_main,_curbside_call,_curbside_persisted -sEXPORTED_RUNTIME_METHODS=ccall
  -lidbfs.js "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/backend/web/curbside-pre.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${WEB_FONTS}/DejaVuSans-Bold.ttf@${WEB_FONTS}/DejaVuSans-Bold.ttf"
  "SHELL:--preload-file ${WEB_FONTS}/DejaVuSans.ttf@${WEB_FONTS}/DejaVuSans.ttf")
set_target_properties(curbside PROPERTIES SUFFIX ".js" LINK_DEPENDS ${CMAKE_SOURCE_DIR}/backend/web/curbside-pre.js)
