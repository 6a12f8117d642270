# Runs nockout with ARGS (separated by |) and checks its exit status and output.
#   EXPECT_STATUS           the exit status
#   EXPECT_OUTPUT_REGEX     a pattern stdout+stderr must contain
#   EXPECT_LAST_LINE_REGEX  a pattern the last line of stdout must match
#   EXPECT_FILE             a file the run must write (removed first)
string(REPLACE "|" ";" arg_list "${ARGS}")
string(MD5 tag "${ARGS}")
set(ENV{NOCKOUT_DATA_DIR} "${CMAKE_CURRENT_BINARY_DIR}/cli-data-${tag}")
# Every run starts from an empty record, so what it reports does not depend on earlier runs.
file(REMOVE_RECURSE "$ENV{NOCKOUT_DATA_DIR}")
if(DEFINED EXPECT_FILE)
  file(REMOVE "${EXPECT_FILE}")
endif()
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
if(DEFINED EXPECT_FILE AND NOT EXISTS "${EXPECT_FILE}")
  message(FATAL_ERROR "the run wrote no ${EXPECT_FILE}")
endif()
