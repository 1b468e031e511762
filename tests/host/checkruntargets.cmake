# The run command builds only the targets it names. The control loads the
# layout engine by name at run time and nothing links it, so the build of
# those targets must still produce the engine.
# Variables: BUILD_DIR, NINJA, RUN_SCRIPT, ENGINE (the engine library's file name).
cmake_minimum_required(VERSION 3.25)

file(STRINGS "${RUN_SCRIPT}" build_line REGEX "--target ")
if(NOT build_line MATCHES "--target ([A-Za-z0-9_ ]+)")
  message(FATAL_ERROR "${RUN_SCRIPT} names no target to build")
endif()
separate_arguments(targets UNIX_COMMAND "${CMAKE_MATCH_1}")
list(JOIN targets " " named)

# Every command the targets need, whether or not it is up to date.
execute_process(COMMAND "${NINJA}" -C "${BUILD_DIR}" -t commands ${targets}
  RESULT_VARIABLE status OUTPUT_VARIABLE commands ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ninja could not list the commands of ${named}: ${errors}")
endif()
string(FIND "${commands}" "/${ENGINE} " at)
if(at EQUAL -1)
  message(FATAL_ERROR "Building ${named} does not build ${ENGINE}, which the control loads at run time")
endif()
