# Installs the build into PREFIX, runs the installed program headless through
# the title and the main menu, and fails if it could not show a picture.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(picture titrlumi lum0 lum1 lum2 lum3 arenciel young11 young21 onde oeil)
  if(NOT EXISTS "${PREFIX}/share/lumiere/pictures/${picture}.gif")
    message(FATAL_ERROR "${picture}.gif was not installed")
  endif()
endforeach()
file(WRITE "${PREFIX}/script.txt" "wait 4000\nkey 1\nwait 1500\n")
execute_process(COMMAND "${PREFIX}/bin/lumiere" --headless --script "${PREFIX}/script.txt"
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "the installed program: status ${status}, stderr: ${errors}")
endif()
