# The web edition's toolchain: Debian's emscripten, with the libraries that
# scripts/web-libs built (QUILLET_WEB_LIBS, the folder `scripts/web-libs --prefix` prints).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
# CMake's try_run goes through node; Debian's emcmake would hand it a flag Node 20 refuses.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE STRING "" FORCE)
if(NOT QUILLET_WEB_LIBS)
  message(FATAL_ERROR "QUILLET_WEB_LIBS is not set: run `make web` (or pass -DQUILLET_WEB_LIBS=$(scripts/web-libs --prefix))")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${QUILLET_WEB_LIBS})
