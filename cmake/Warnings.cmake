# The project's warning flags, in one place: every target of the tree links
# quillet_warnings PRIVATE. The presets (and so `make test` and CI) build with -Werror
# (QUILLET_WERROR=ON); a plain `cmake -S . -B <dir>` leaves it off, so that a packager's
# or a newer compiler's new warning does not stop a build nobody asked to be strict.
option(QUILLET_WERROR "Treat compiler warnings as errors" OFF)

add_library(quillet_warnings INTERFACE)
target_compile_options(quillet_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
# g++ 12 at -O2 reports -Warray-bounds, -Wstringop-overflow, -Wstringop-overread and
# -Wrestrict inside libstdc++'s char_traits.h memcpy when a std::string temporary is
# concatenated (GCC bugs 105329 and 105651, fixed in 13): false positives in the library's
# inlined code, none in ours. Only that compiler loses those four warnings.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(quillet_warnings INTERFACE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread
    -Wno-restrict)
endif()
# A unity build (the asan preset) includes each .cpp into one combined source, where g++
# judges a type of a file's anonymous namespace inside another type as if the file were a
# header (-Wsubobject-linkage): a warning about the unity build's layout, not the code.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(quillet_warnings INTERFACE -Wno-subobject-linkage)
endif()
if(QUILLET_WERROR)
  target_compile_options(quillet_warnings INTERFACE -Werror)
endif()
