# In a cross build the game and the tools are programs of another CPU. Tests start them by
# path (the game, quillet-pack, quillet-tables) and the content is packed by them at build
# time, so each such program gets, under its usual name, a small script that runs the real
# binary (named <name>.<processor>) through the emulator.
function(quillet_run_through_emulator)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " emulator)
  foreach(target ${ARGN})
    if(NOT TARGET ${target})
      continue()
    endif()
    set_target_properties(${target} PROPERTIES OUTPUT_NAME "${target}.${CMAKE_SYSTEM_PROCESSOR}")
    file(GENERATE OUTPUT "$<TARGET_FILE_DIR:${target}>/${target}"
      CONTENT "#!/bin/sh\nexec ${emulator} \"$<TARGET_FILE:${target}>\" \"$@\"\n"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endforeach()
endfunction()
