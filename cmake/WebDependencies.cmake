# The web edition's libraries: static WebAssembly builds made by scripts/web-libs, under the
# same target names as the desktop's packages, so the layers link them the same way. The
# desktop-only pieces have none here: no fontconfig (the page brings its fonts) and no libcurl
# (requests go through the browser's fetch).
set(WEB_LIBS ${QUILLET_WEB_LIBS})
if(NOT EXISTS ${WEB_LIBS}/lib/libSDL2.a)
  message(FATAL_ERROR "no web libraries in ${WEB_LIBS}: run scripts/web-libs")
endif()

function(quillet_web_lib name)
  cmake_parse_arguments(A "" "" "LIBS;INCLUDES;DEPS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(paths "")
  foreach(lib ${A_LIBS})
    list(APPEND paths ${WEB_LIBS}/lib/${lib})
  endforeach()
  target_link_libraries(${name} INTERFACE ${paths} ${A_DEPS})
  set(includes ${WEB_LIBS}/include)
  foreach(inc ${A_INCLUDES})
    list(APPEND includes ${WEB_LIBS}/include/${inc})
  endforeach()
  target_include_directories(${name} SYSTEM INTERFACE ${includes})
endfunction()

quillet_web_lib(ZLIB::ZLIB LIBS libz.a)
quillet_web_lib(OpenSSL::Crypto LIBS libcrypto.a)
add_library(OpenSSL::SSL INTERFACE IMPORTED GLOBAL)
quillet_web_lib(Threads::Threads)
quillet_web_lib(PkgConfig::SDL2 LIBS libSDL2.a INCLUDES SDL2)
quillet_web_lib(PkgConfig::LIBPNG LIBS libpng16.a DEPS ZLIB::ZLIB)
quillet_web_lib(PkgConfig::SDL2_IMAGE LIBS libSDL2_image.a DEPS PkgConfig::SDL2)
quillet_web_lib(PkgConfig::SDL2_TTF LIBS libSDL2_ttf.a libfreetype.a DEPS PkgConfig::SDL2)
quillet_web_lib(PkgConfig::SDL2_MIXER LIBS libSDL2_mixer.a DEPS PkgConfig::SDL2)
quillet_web_lib(PkgConfig::LIBZIP LIBS libzip.a DEPS ZLIB::ZLIB)
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED GLOBAL)

# Header-only libraries from Debian's packages, through a folder of their own: the system's
# include folder itself holds glibc's headers, which must never reach the web compiler.
set(WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
foreach(dir nlohmann stb)
  if(NOT EXISTS ${WEB_HEADERS}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${WEB_HEADERS}/${dir} SYMBOLIC)
  endif()
endforeach()
# Every layer's precompiled header takes nlohmann/json.hpp, as the system's folder gives it
# on the desktop.
include_directories(SYSTEM ${WEB_HEADERS})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${WEB_HEADERS})
add_library(stb INTERFACE)
target_include_directories(stb SYSTEM INTERFACE ${WEB_HEADERS}/stb)
set(CURL_INCLUDE_DIRS "")
set(CMAKE_DL_LIBS "")

# Every translation unit: C++ exceptions (the game throws and catches them), and WebAssembly's
# tail calls, which a coroutine's hand-over to another (symmetric transfer) compiles to
# (browsers have them since 2023: Chrome 112, Firefox 121, Safari 18.2).
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)
# This compiler takes std::experimental's coroutines (engine/core/Coroutine.h) with a warning
# that they will go in a later version; the web toolchain is pinned to this one.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
