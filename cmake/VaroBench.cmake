# varo_add_bench(<name> SOURCES <files...> [LIBS <targets...>] [GUI | PLAIN])
# GUI benchmarks get a main that owns a QGuiApplication, the others Google Benchmark's own.
# The benchmarks reuse the precompiled headers of that main, but for PLAIN
# ones, which use no Qt.
add_library(varo_guibenchmain OBJECT ${PROJECT_SOURCE_DIR}/bench/guibenchmain.cpp)
target_link_libraries(varo_guibenchmain PUBLIC benchmark::benchmark Qt6::Gui PRIVATE Varo::compile_options)
target_precompile_headers(varo_guibenchmain PRIVATE ${VARO_PCH_CORE} <benchmark/benchmark.h>)

function(varo_add_bench name)
  cmake_parse_arguments(ARG "GUI;PLAIN" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Varo::compile_options)
  if(NOT ARG_PLAIN)
    target_precompile_headers(${name} REUSE_FROM varo_guibenchmain)
  endif()
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE varo_guibenchmain)
  else()
    target_link_libraries(${name} PRIVATE benchmark::benchmark_main)
  endif()
endfunction()
