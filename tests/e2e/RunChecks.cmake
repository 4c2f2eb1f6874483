# Shared by the monkey scripts: fails unless the run exited with one of the allowed
# codes and its log holds no `error` line. WHAT says which run it was.
function(check_run what rc allowed log err)
  if(NOT rc MATCHES "^(${allowed})$")
    message(FATAL_ERROR "${what}: the run exited with ${rc}\n${err}")
  endif()
  string(REGEX MATCHALL "[0-9.]+ error [^\n]*" errors "${log}")
  if(errors)
    list(JOIN errors "\n" text)
    message(FATAL_ERROR "${what}: the run wrote error lines:\n${text}")
  endif()
endfunction()
