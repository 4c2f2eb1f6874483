# Runs one script twice with one seed, each in a process of its own, and fails unless
# both runs end alike and print the same event log byte for byte.
foreach(run first second)
  execute_process(
    COMMAND ${RUNNER} --headless --assets ${ASSETS} --scene ${SCENE} --seed 42 --script ${SCRIPT}
    OUTPUT_FILE ${OUT}/same_seed_${SCENE}_${run}.log
    RESULT_VARIABLE rc_${run})
endforeach()
if(NOT rc_first STREQUAL rc_second)
  message(FATAL_ERROR "the two runs exited with ${rc_first} and ${rc_second}")
endif()
if(NOT rc_first MATCHES "^[03]$")
  message(FATAL_ERROR "the run failed with ${rc_first}")
endif()
file(READ ${OUT}/same_seed_${SCENE}_first.log first)
file(READ ${OUT}/same_seed_${SCENE}_second.log second)
if(first STREQUAL "")
  message(FATAL_ERROR "the run printed no event log")
endif()
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs with seed 42 printed different logs")
endif()
