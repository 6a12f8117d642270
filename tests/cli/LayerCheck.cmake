# The dependency-file check catches an upward include however it is written: a fixture
# depfile of an engine object that reached content/ through a relative path must fail, and one
# that stays in engine/ and system headers must pass.
set(dir ${WORK})
file(REMOVE_RECURSE ${dir})
file(MAKE_DIRECTORY ${dir}/bad ${dir}/good)
file(WRITE ${dir}/bad/World.cpp.o.d
  "engine/CMakeFiles/x.dir/core/World.cpp.o: \\\n ${SOURCE}/engine/core/World.cpp /usr/include/stdio.h \\\n ${SOURCE}/engine/core/../../content/Content.h\n")
file(WRITE ${dir}/good/World.cpp.o.d
  "engine/CMakeFiles/x.dir/core/World.cpp.o: \\\n ${SOURCE}/engine/core/World.cpp /usr/include/stdio.h \\\n ${SOURCE}/engine/core/../core/World.h\n")

execute_process(COMMAND ${SOURCE}/scripts/check-layers ${SOURCE} nockout_engine engine ${dir}/bad
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 1 OR NOT out MATCHES "nockout_engine may not use content/: engine/core/World.cpp includes content/Content.h")
  message(FATAL_ERROR "an upward relative include passed the check (status ${status}):\n${out}")
endif()
execute_process(COMMAND ${SOURCE}/scripts/check-layers ${SOURCE} nockout_engine engine ${dir}/good
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "a clean engine object failed the check (status ${status}):\n${out}")
endif()
