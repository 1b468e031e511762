# Fails unless Main_Draw is the only symbol the arroplot library defines for its users.
execute_process(COMMAND nm -D --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(STRIP "${symbols}" symbols)
if(NOT symbols MATCHES "^[0-9a-f]+ T Main_Draw$")
  message(FATAL_ERROR "unexpected exports of ${LIBRARY}:\n${symbols}")
endif()
