# The layer check must see an upward include in every spelling: run it over a small tree
# with one planted include of each kind and expect each to be named, and the check to fail.
#   cmake -DCHECK=<CheckLayers.cmake> -DWORK=<scratch folder> -P PlantedIncludes.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/game/model/Game.h "#pragma once\n")
file(WRITE ${WORK}/engine/core/Sdl.h "#pragma once\n#include <SDL.h>\n")
file(WRITE ${WORK}/framework/core/Clean.cpp
  "#include \"framework/core/Clean.h\"\n#include \"engine/core/Time.h\"\n#include <string>\n")
set(planted
  "#include <game/model/Game.h>"
  "#include \"../../game/model/Game.h\""
  "#include <SDL2/SDL.h>"
  "#  include \"engine/core/Sdl.h\"")
string(REPLACE ";" "\n" text "${planted}")
file(WRITE ${WORK}/framework/core/Planted.cpp "${text}\n")

execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK} -P ${CHECK} RESULT_VARIABLE rc OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
set(expected
  "framework/core/Planted.cpp: includes <game/model/Game.h> (framework/core may not use game)"
  "framework/core/Planted.cpp: includes \"../../game/model/Game.h\" (framework/core may not use game)"
  "framework/core/Planted.cpp: includes <SDL2/SDL.h> (SDL stays inside the engine)"
  "framework/core/Planted.cpp: includes \"engine/core/Sdl.h\", which pulls in SDL")
set(missing "")
foreach(line ${expected})
  string(FIND "${out}" "${line}" at)
  if(at EQUAL -1)
    list(APPEND missing "${line}")
  endif()
endforeach()
string(FIND "${out}" "Clean.cpp" clean_named)
if(rc EQUAL 0 OR missing OR NOT clean_named EQUAL -1)
  string(REPLACE ";" "\n  " missing "${missing}")
  message(FATAL_ERROR "the layer check let planted includes through (exit ${rc}); not named:\n  ${missing}\n"
    "its output:\n${out}")
endif()
file(REMOVE_RECURSE ${WORK})
message(STATUS "the layer check names every planted include")
