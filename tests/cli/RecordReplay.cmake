# Records a run of nockout with ARGS (separated by |) into a replay file, replays the file
# headless, and checks that the replay ends with the recorded run's summary line (but for
# "saved": a replay writes no save), without a bot of its own and without touching the save
# folder. Then replays the file cut short after its first half and checks that it runs.
#   NOCKOUT  the binary    WORK  a scratch folder (emptied first)
string(REPLACE "|" ";" arg_list "${ARGS}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/record-data" "${WORK}/replay-data")
set(replay "${WORK}/run.replay")

function(last_line text out)
  string(STRIP "${text}" trimmed)
  string(REGEX MATCH "[^\n]*$" last "${trimmed}")
  set(${out} "${last}" PARENT_SCOPE)
endfunction()

set(ENV{NOCKOUT_DATA_DIR} "${WORK}/record-data")
execute_process(COMMAND ${NOCKOUT} ${arg_list} --record ${replay}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
if(NOT "${status}" STREQUAL "0")
  message(FATAL_ERROR "recording: exit status ${status}\n${out}\n${err}")
endif()
last_line("${out}" recorded)
message("recorded: ${recorded}")
file(READ "${replay}" text)
if(NOT text MATCHES "^nockout-replay 1\nseed [0-9]+\nscene \"[A-Za-z]+\"\n.*player bot\n.*\nend [0-9]+\n$")
  message(FATAL_ERROR "the replay file is not as expected:\n${text}")
endif()

set(ENV{NOCKOUT_DATA_DIR} "${WORK}/replay-data")
execute_process(COMMAND ${NOCKOUT} --replay ${replay} --headless --quiet
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
if(NOT "${status}" STREQUAL "0")
  message(FATAL_ERROR "replay: exit status ${status}\n${out}\n${err}")
endif()
last_line("${out}" replayed)
message("replayed: ${replayed}")
string(REPLACE "\"saved\":true," "\"saved\":false," expected "${recorded}")
if(NOT replayed STREQUAL expected)
  message(FATAL_ERROR "the replay ended differently from the recorded run")
endif()
file(GLOB written "${WORK}/replay-data/*")
if(written)
  message(FATAL_ERROR "the replay wrote into the save folder: ${written}")
endif()

# A run that died part-way leaves a file without its end line: it plays to its last entry.
string(LENGTH "${text}" size)
math(EXPR half "${size} / 2")
string(SUBSTRING "${text}" 0 ${half} head)
string(REGEX REPLACE "\n[^\n]*$" "\n" head "${head}")
file(WRITE "${WORK}/cut.replay" "${head}")
execute_process(COMMAND ${NOCKOUT} --replay ${WORK}/cut.replay --headless --quiet
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 240)
if(NOT "${status}" STREQUAL "0" OR NOT out MATCHES "\"poseHash\"")
  message(FATAL_ERROR "the cut-short replay: exit status ${status}\n${out}\n${err}")
endif()
