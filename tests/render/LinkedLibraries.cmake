# Fails if PROGRAM loads a library whose name holds ABSENT when it starts, as the
# dynamic loader lists them (what ldd prints).
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_TRACE_LOADED_OBJECTS=1 ${PROGRAM}
                OUTPUT_VARIABLE libraries ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT libraries MATCHES "libc\\.so")
  message(FATAL_ERROR "cannot list the libraries of ${PROGRAM} (${rc}):\n${err}")
endif()
string(FIND "${libraries}" "${ABSENT}" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "${PROGRAM} loads ${ABSENT} when it starts:\n${libraries}")
endif()
