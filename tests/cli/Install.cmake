# Installs the build into a fresh prefix under WORK and plays the installed game headless: it
# finds its assets in the prefix (the source tree's are not used: a broken installed asset is
# the one it reports), and the desktop entry and icons are in place.
#   BUILD (the build folder), WORK (a scratch folder)
file(REMOVE_RECURSE "${WORK}")
set(prefix "${WORK}/prefix")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${out}\n${err}")
endif()

set(assets "${prefix}/share/nockout/assets")
foreach(file bin/nockout share/applications/nockout.desktop
             share/icons/hicolor/scalable/apps/nockout.svg
             share/icons/hicolor/256x256/apps/nockout.png
             share/nockout/assets/resources/GameConfig.json
             share/nockout/assets/icons/nockout.bmp)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "the install holds no ${file}")
  endif()
endforeach()
if(EXISTS "${assets}/desktop")
  message(FATAL_ERROR "the desktop entry's template was installed among the assets")
endif()
file(READ "${prefix}/share/applications/nockout.desktop" entry)
string(FIND "${entry}" "\nExec=\"${prefix}/bin/nockout\"\n" exec_at)
string(FIND "${entry}" "\nIcon=nockout\n" icon_at)
if(exec_at EQUAL -1 OR icon_at EQUAL -1)
  message(FATAL_ERROR "the desktop entry does not start the installed game:\n${entry}")
endif()

function(run_installed expect_status)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=NOCKOUT_ASSET_DIR "NOCKOUT_DATA_DIR=${WORK}/data"
            "${prefix}/bin/nockout" --headless --frames 30 --seed 1
    WORKING_DIRECTORY "${WORK}"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  message("status: ${status}\nstdout:\n${out}\nstderr:\n${err}")
  if(NOT "${status}" STREQUAL "${expect_status}")
    message(FATAL_ERROR "the installed game exited with ${status}, not ${expect_status}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run_installed(0)
string(STRIP "${out}" trimmed)
string(REGEX MATCH "[^\n]*$" last "${trimmed}")
if(NOT last MATCHES "^{.*\"frames\":30,.*\"saved\":true.*}$")
  message(FATAL_ERROR "the installed game printed no summary of 30 frames: ${last}")
endif()

file(REMOVE "${assets}/resources/VoPool.json")
run_installed(1)
string(FIND "${err}" "${assets}/resources/VoPool.json: not found" named_at)
if(named_at EQUAL -1)
  message(FATAL_ERROR "the installed game did not read its assets from ${assets}")
endif()
