# Installs the build tree into a folder of this run's own, then configures,
# builds and runs the consumer project against it: the consumer calls a
# member of every installed header, and the README's headless host opens
# PLAN and saves it through its own prompt and file chooser, and opens the
# old Jet file JET through the installed conversion program.
# Variables: BUILD_DIR, CONSUMER_DIR, WORK_DIR, GENERATOR, CXX_FLAGS, PLAN, JET.
cmake_minimum_required(VERSION 3.25)

string(RANDOM LENGTH 10 run)
set(root "${WORK_DIR}/package-${run}")
file(REMOVE_RECURSE "${root}")

function(step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 300)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()

step("install" ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${root}/install")

# Every installed header is one the consumer includes, so each is checked.
file(GLOB_RECURSE headers RELATIVE "${root}/install/include/varo" "${root}/install/include/varo/*.h")
file(GLOB sources "${CONSUMER_DIR}/*.cpp")
set(included "")
foreach(source IN LISTS sources)
  file(STRINGS "${source}" lines REGEX "^#include \"")
  list(APPEND included ${lines})
endforeach()
set(unused "")
foreach(header IN LISTS headers)
  if(NOT "#include \"${header}\"" IN_LIST included)
    list(APPEND unused "${header}")
  endif()
endforeach()
if(unused)
  list(JOIN unused "\n  " unused)
  message(FATAL_ERROR "The consumer uses no member of these installed headers:\n  ${unused}")
endif()

step("configure" ${CMAKE_COMMAND} -S "${CONSUMER_DIR}" -B "${root}/build" -G "${GENERATOR}"
  "-DCMAKE_PREFIX_PATH=${root}/install" "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}")
step("build" ${CMAKE_COMMAND} --build "${root}/build")
step("run" "${root}/build/consumer")
# A message box would wait for ever without a screen: the timeout fails it.
step("the headless host" "${root}/build/minihost" "${PLAN}" "${root}/saved.npl")
if(NOT output MATCHES "保存完毕！")
  message(FATAL_ERROR "The headless host did not answer the save's message:\n${output}")
endif()
# JET holds no plan tables: only its converted copy tells that it has no project record.
execute_process(COMMAND "${root}/build/minihost" "${JET}" "${root}/jet.npl"
  OUTPUT_VARIABLE output ERROR_VARIABLE output TIMEOUT 300)
if(NOT output MATCHES "不是进度计划文件：工程信息表没有记录")
  message(FATAL_ERROR "The headless host did not convert the old Jet file ${JET}:\n${output}")
endif()
file(REMOVE_RECURSE "${root}")
