# The monkey across the whole chain: the run must exit 0 (a crash, a sanitizer report or
# a leak under the sanitizer build makes it fail), write no `error` line, play every
# event, and arrive in each scene it moves on to. With REPEAT set, a second run with the
# same seed must print the same log byte for byte.
include(${CMAKE_CURRENT_LIST_DIR}/RunChecks.cmake)
execute_process(
  COMMAND ${RUNNER} --headless --assets ${ASSETS} --monkey ${EVENTS} --seed ${SEED}
  OUTPUT_VARIABLE log ERROR_VARIABLE err RESULT_VARIABLE rc)
check_run("the monkey run with seed ${SEED}" "${rc}" "0" "${log}" "${err}")
if(NOT log MATCHES "log monkey: done, ${EVENTS} events")
  message(FATAL_ERROR "the monkey did not play all ${EVENTS} events")
endif()
# The run checks itself that each scene it moves on to starts (an error line if not);
# here it must have moved on at all.
if(NOT log MATCHES "log monkey: [A-Za-z0-9_]+ after")
  message(FATAL_ERROR "the monkey never moved along the chain")
endif()
if(REPEAT)
  execute_process(
    COMMAND ${RUNNER} --headless --assets ${ASSETS} --monkey ${EVENTS} --seed ${SEED}
    OUTPUT_VARIABLE again RESULT_VARIABLE rc2)
  if(NOT log STREQUAL again)
    message(FATAL_ERROR "two monkey runs with seed ${SEED} printed different logs")
  endif()
endif()
