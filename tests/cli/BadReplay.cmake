# Replays a spoiled replay file: TEXT written as the file (or, with LINK, a link to that path),
# then nockout --replay on it must exit with EXPECT_STATUS and one line on stderr matching
# EXPECT_LINE_REGEX.
#   NOCKOUT  the binary    WORK  a scratch folder (emptied first)
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
set(ENV{NOCKOUT_DATA_DIR} "${WORK}/data")
set(replay "${WORK}/bad.replay")
if(DEFINED LINK)
  file(CREATE_LINK "${LINK}" "${replay}" SYMBOLIC)
elseif(DEFINED TEXT)
  string(REPLACE "|" "\n" body "${TEXT}")
  file(WRITE "${replay}" "${body}")
endif()
execute_process(COMMAND ${NOCKOUT} --replay ${replay} --headless --quiet
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
message("status: ${status}\nstdout:\n${out}\nstderr:\n${err}")
if(NOT "${status}" STREQUAL "${EXPECT_STATUS}")
  message(FATAL_ERROR "expected exit status ${EXPECT_STATUS}, got ${status}")
endif()
string(STRIP "${err}" line)
if(line MATCHES "\n" OR NOT line MATCHES "${EXPECT_LINE_REGEX}")
  message(FATAL_ERROR "expected one line matching ${EXPECT_LINE_REGEX}")
endif()
