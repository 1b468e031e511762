# varo_add_test(<name> SOURCES <files...> [LIBS <targets...>] [PLAIN] [SHARDS <n>])
# Builds one GoogleTest program and registers it with CTest: the whole
# program, or SHARDS parts of its tests run side by side.
# Programs get a QApplication-owning main unless PLAIN asks for GoogleTest's own.
include(GoogleTest)

function(varo_add_test name)
  cmake_parse_arguments(ARG "PLAIN" "SHARDS" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock Varo::compile_options)
  if(ARG_PLAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    target_precompile_headers(${name} PRIVATE ${VARO_PCH_STANDARD} <gtest/gtest.h>)
  else()
    target_link_libraries(${name} PRIVATE varo_testsupport)
    target_precompile_headers(${name} REUSE_FROM varo_testsupport)
    # The control converts old Jet plan files in a program it starts; the
    # plain programs (the layout engine's) build without the control.
    add_dependencies(${name} varojetconvert)
  endif()
  set(_environment
    "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/sanitizer.supp;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  if(VARO_TSAN)
    list(APPEND _environment "TSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/tsan.supp")
    # Under ThreadSanitizer each test runs in a process of its own, so that
    # what one test leaves running cannot be reported against the next.
    _varo_add_each_test(${name} "${_environment}")
  else()
    # One process runs many tests: starting a sanitized program that loads
    # Qt and the control costs more than most of its tests.
    _varo_add_shards(${name} "${ARG_SHARDS}" "${_environment}")
  endif()
endfunction()

# Registers the program's tests as SHARDS parts (one when not given), each
# a process running its share of the tests through GoogleTest's sharding.
function(_varo_add_shards name shards environment)
  if(NOT shards)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}")
    return()
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    add_test(NAME ${name}/${index} COMMAND ${name})
    set_tests_properties(${name}/${index} PROPERTIES ENVIRONMENT
      "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# Registers each test of the program with CTest, listed when the program is
# built: listing them when ctest starts would have two ctest runs in one
# build tree rewrite the same list while the other reads it.
function(_varo_add_each_test name environment)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE POST_BUILD)
  # The listing splits a property's list into separate values, which would
  # keep only the first variable: CTest sets the whole environment on the
  # listed tests once it has read them.
  set(_environment_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
  file(WRITE "${_environment_script}"
    "if(DEFINED ${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${environment}]==])\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_environment_script}")
endfunction()
