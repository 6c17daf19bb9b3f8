# quillet_include_root(NAME DIRS OUT): a folder of the build, layer-include/NAME, that holds
# only DIRS (folders relative to the repository root), as links to the sources at the same
# relative paths. A library exports that folder instead of the repository root, so that
# "engine/core/Time.h" still names the header, while a folder the library does not link
# (a layer above it) is not on its include path at all: the compiler refuses the include.
function(quillet_include_root name dirs out)
  set(root ${PROJECT_BINARY_DIR}/layer-include/${name})
  foreach(dir ${dirs})
    get_filename_component(parent ${root}/${dir} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${root}/${dir})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${dir} ${root}/${dir} SYMBOLIC)
    endif()
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# quillet_layer(NAME DIRS DEPS...): one static library of the sources under DIRS (folders
# relative to the repository root, a ;-list for several), globbed so that adding a file
# needs no edit here. Headers are included as "dir/file.h"; the library sees its own DIRS
# and those of the libraries it links (quillet_include_root), nothing above. Includes the
# compiler cannot judge (relative paths, SDL's headers) are checked by
# tests/layers/CheckLayers.cmake.
function(quillet_layer name dirs)
  quillet_include_root(${name} "${dirs}" root)
  set(srcs "")
  foreach(dir ${dirs})
    file(GLOB_RECURSE dir_srcs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp ${PROJECT_SOURCE_DIR}/${dir}/*.c)
    list(APPEND srcs ${dir_srcs})
  endforeach()
  if(NOT srcs)
    # A layer with no code yet still links through to the layers under it.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${ARGN})
    return()
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${root})
  target_link_libraries(${name} PRIVATE quillet_warnings)
  target_link_libraries(${name} PUBLIC ${ARGN})
  quillet_precompile(${name})
endfunction()

# The heavy headers nearly every file of a layer pulls in, compiled once per target, or
# taken from QUILLET_PCH_OWNER_<target> when that is set: g++ takes a precompiled header
# only where the compile definitions are the same, so targets with the same definitions
# share one, made by a library they all depend on anyway.
function(quillet_precompile target)
  if(QUILLET_PCH_OWNER_${target} AND TARGET ${QUILLET_PCH_OWNER_${target}})
    target_precompile_headers(${target} REUSE_FROM ${QUILLET_PCH_OWNER_${target}})
    return()
  endif()
  target_precompile_headers(${target} PRIVATE
    $<$<COMPILE_LANGUAGE:CXX>:<nlohmann/json.hpp$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<functional$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<map$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<memory$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<string$<ANGLE-R>>
    $<$<COMPILE_LANGUAGE:CXX>:<vector$<ANGLE-R>>)
endfunction()
