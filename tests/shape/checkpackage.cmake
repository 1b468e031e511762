# Installs the build tree into a folder of this run's own, then configures,
# builds and runs the consumer project against it.
# Variables: BUILD_DIR, CONSUMER_DIR, WORK_DIR, GENERATOR, CXX_FLAGS.
string(RANDOM LENGTH 10 run)
set(root "${WORK_DIR}/package-${run}")
file(REMOVE_RECURSE "${root}")

function(step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}")
  endif()
endfunction()

step("install" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${root}/install")
step("configure" ${CMAKE_COMMAND} -S "${CONSUMER_DIR}" -B "${root}/build" -G "${GENERATOR}"
  "-DCMAKE_PREFIX_PATH=${root}/install" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
step("build" ${CMAKE_COMMAND} --build "${root}/build")
step("run" "${root}/build/consumer")
file(REMOVE_RECURSE "${root}")
