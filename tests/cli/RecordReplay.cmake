# Records a run of nockout with ARGS (separated by |) into a replay file, replays the file
# headless, and checks that the replay ends with the recorded run's summary line (but for
# "saved": a replay writes no save), without a bot of its own and without touching the save
# folder. Then replays the file cut short after its first half and checks that it runs.
#   NOCKOUT  the binary    WORK  a scratch folder (emptied first)
string(REPLACE "|" ";" arg_list "${ARGS}")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/record-data" "${WORK}/replay-data")
set(replay "${WORK}/run.replay")
include(${CMAKE_CURRENT_LIST_DIR}/RunOnce.cmake)

run_nockout(recording "${WORK}/record-data" recorded ${arg_list} --record ${replay})
message("recorded: ${recorded}")
file(READ "${replay}" text)
if(NOT text MATCHES "^nockout-replay 1\nseed [0-9]+\nscene \"[A-Za-z]+\"\n.*player bot\n.*\nend [0-9]+\n$")
  message(FATAL_ERROR "the replay file is not as expected:\n${text}")
endif()

run_nockout(replay "${WORK}/replay-data" replayed --replay ${replay} --headless --quiet)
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
run_nockout("cut-short replay" "${WORK}/replay-data" cut --replay ${WORK}/cut.replay --headless --quiet)
if(NOT cut MATCHES "\"poseHash\"")
  message(FATAL_ERROR "the cut-short replay printed no summary: ${cut}")
endif()
