# Runs nockout with ARGS (separated by |) and checks its exit status and output.
#   EXPECT_STATUS           the exit status
#   EXPECT_OUTPUT_REGEX     a pattern stdout+stderr must contain
#   EXPECT_LAST_LINE_REGEX  a pattern the last line of stdout must match
string(REPLACE "|" ";" arg_list "${ARGS}")
set(data_dir "${CMAKE_CURRENT_BINARY_DIR}/cli-data-${CMAKE_SCRIPT_MODE_FILE}")
string(MD5 tag "${ARGS}")
set(ENV{NOCKOUT_DATA_DIR} "${CMAKE_CURRENT_BINARY_DIR}/cli-data-${tag}")
execute_process(COMMAND ${NOCKOUT} ${arg_list}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
message("status: ${status}\nstdout:\n${out}\nstderr:\n${err}")
if(NOT "${status}" STREQUAL "${EXPECT_STATUS}")
  message(FATAL_ERROR "expected exit status ${EXPECT_STATUS}, got ${status}")
endif()
if(DEFINED EXPECT_OUTPUT_REGEX AND NOT "${out}${err}" MATCHES "${EXPECT_OUTPUT_REGEX}")
  message(FATAL_ERROR "output does not match ${EXPECT_OUTPUT_REGEX}")
endif()
if(DEFINED EXPECT_LAST_LINE_REGEX)
  string(STRIP "${out}" trimmed)
  string(REGEX MATCH "[^\n]*$" last "${trimmed}")
  if(NOT "${last}" MATCHES "${EXPECT_LAST_LINE_REGEX}")
    message(FATAL_ERROR "last line '${last}' does not match ${EXPECT_LAST_LINE_REGEX}")
  endif()
endif()
