# No stall after mashing: EVENTS random events in the script's own scene, then the
# script itself, which must still reach the scene's exit. The exit is the class named by
# the script's last `wait-scene` line. The script's other `expect` lines may fail after
# the mashing (the scene is no longer fresh), but every wait-scene must arrive, the run
# must not fail (exit 1 or 2), write no `error` line, and end in the exit scene. A node
# the script names that the mashing did away with is skipped (its step is done). Links
# open at once: a gate the mashing left up would only eat the script's first tap.
include(${CMAKE_CURRENT_LIST_DIR}/RunChecks.cmake)
file(STRINGS ${SCRIPT} waits REGEX "^[ \t]*wait-scene[ \t]+[A-Za-z0-9_]+")
if(NOT waits)
  message(FATAL_ERROR "${SCRIPT} has no wait-scene line naming the scene's exit")
endif()
list(GET waits -1 last)
string(REGEX REPLACE "^[ \t]*wait-scene[ \t]+([A-Za-z0-9_]+).*" "\\1" exit "${last}")
separate_arguments(options UNIX_COMMAND "${OPTIONS}")
execute_process(
  COMMAND ${RUNNER} --headless --assets ${ASSETS} ${options} --no-gate --monkey ${EVENTS} --seed ${SEED}
          --script ${SCRIPT}
  OUTPUT_VARIABLE log ERROR_VARIABLE err RESULT_VARIABLE rc)
set(what "${SCRIPT} after ${EVENTS} events of seed ${SEED}")
check_run("${what}" "${rc}" "0|3" "${log}" "${err}")
string(REGEX MATCHALL "expect-failed [^\n]* wait-scene [^\n]*" stalls "${log}")
if(stalls)
  list(JOIN stalls "\n" text)
  message(FATAL_ERROR "${what} the scene was stranded:\n${text}")
endif()
string(REGEX MATCHALL "[0-9.]+ scene [A-Za-z0-9_]+" scenes "${log}")
list(GET scenes -1 final)
if(NOT final MATCHES " scene ${exit}$")
  message(FATAL_ERROR "${what} the run ended in \"${final}\", not in ${exit}")
endif()
