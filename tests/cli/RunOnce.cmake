# Included by the cli test scripts: one run of nockout with the arguments after `out` on the
# data folder `data`. Fails the test unless it exits with 0; `out` gets the last line of its
# output (the summary line of a headless run).
function(run_nockout label data out)
  set(ENV{NOCKOUT_DATA_DIR} "${data}")
  execute_process(COMMAND ${NOCKOUT} ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr TIMEOUT 240)
  if(NOT "${status}" STREQUAL "0")
    message(FATAL_ERROR "${label}: exit status ${status}\n${stdout}\n${stderr}")
  endif()
  string(STRIP "${stdout}" trimmed)
  string(REGEX MATCH "[^\n]*$" last "${trimmed}")
  set(${out} "${last}" PARENT_SCOPE)
endfunction()
