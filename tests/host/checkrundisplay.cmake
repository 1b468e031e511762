# The run command tells at once, before it builds anything, when the window
# has no screen to show on, and says how to get a picture instead; with a
# screen, or offscreen with --grab, it goes on to the build. A stand-in for
# cmake, first on the path, stops it there.
# Variables: RUN_SCRIPT, WORK_DIR.
cmake_minimum_required(VERSION 3.25)

set(stub_dir "${WORK_DIR}/run-display-stub")
file(REMOVE_RECURSE "${stub_dir}")
file(WRITE "${stub_dir}/cmake" "#!/bin/sh\necho build-started >&2\nexit 3\n")
file(CHMOD "${stub_dir}/cmake" PERMISSIONS OWNER_READ OWNER_EXECUTE)

set(advice "Add --grab FILE with QT_QPA_PLATFORM=offscreen")
set(failures "")
# name | environment | arguments (items apart by commas) | "advice" or "build"
set(cases
  "no screen|--unset=QT_QPA_PLATFORM||advice"
  "no screen with --grab|--unset=QT_QPA_PLATFORM|--grab,window.png|advice"
  "the X platform without its screen|QT_QPA_PLATFORM=xcb|--grab,window.png|advice"
  "offscreen without --grab|QT_QPA_PLATFORM=offscreen||advice"
  "offscreen with --grab|QT_QPA_PLATFORM=offscreen|--grab,window.png|build"
  "a screen|--unset=QT_QPA_PLATFORM,DISPLAY=:7||build")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 environment)
  list(GET fields 2 arguments)
  list(GET fields 3 expected)
  string(REPLACE "," ";" environment "${environment}")
  string(REPLACE "," ";" arguments "${arguments}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY "PATH=${stub_dir}:$ENV{PATH}"
      ${environment} "${RUN_SCRIPT}" ${arguments}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 120)
  string(FIND "${out}" "${advice}" advised)
  string(FIND "${out}" "build-started" built)
  if(expected STREQUAL "advice" AND (status EQUAL 0 OR advised EQUAL -1 OR NOT built EQUAL -1))
    string(APPEND failures "${name}: no advice before the build (${status}):\n${out}\n")
  elseif(expected STREQUAL "build" AND (built EQUAL -1 OR NOT advised EQUAL -1))
    string(APPEND failures "${name}: the build did not start (${status}):\n${out}\n")
  endif()
endforeach()
file(REMOVE_RECURSE "${stub_dir}")
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
