# Runs one script with its options and fails unless the event log is byte for byte the
# one recorded before the scenes moved onto the shared scene kit.
separate_arguments(options UNIX_COMMAND "${OPTIONS}")
execute_process(
  COMMAND ${RUNNER} --headless --assets ${ASSETS} --script ${SCRIPT} ${options}
  OUTPUT_FILE ${OUT}
  RESULT_VARIABLE rc)
file(READ ${OUT} now)
file(READ ${RECORDED} before)
if(NOT now STREQUAL before)
  execute_process(COMMAND diff -u ${RECORDED} ${OUT} OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "the event log changed (exit ${rc}):\n${difference}")
endif()
