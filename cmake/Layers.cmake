# Layering, enforced by the build: engine < foundation < game subsystems < content < app.
#
# Each layer target publishes an include root of its own that holds only its folders (symbolic
# links into the source tree), so a target can name a header of another layer only by linking
# that layer. That catches `#include "content/..."` in engine code at compile time. A check of
# the compiler's own dependency files then runs as part of every build and catches whatever
# slips past the include roots (relative "../" includes, headers reached by absolute paths).

set(NOCKOUT_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)

# nockout_layer(<target> <folder>...): <target> owns these source folders and may include from
# them and from the layers it links.
function(nockout_layer target)
  set(root ${NOCKOUT_LAYER_ROOT}/${target})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
  set_property(TARGET ${target} PROPERTY NOCKOUT_LAYER_FOLDERS ${ARGN})
endfunction()

# nockout_layer_check(<target> <allowed folder>...): after <target> is built, every file its
# objects were compiled from must lie in the allowed folders or outside the source tree.
function(nockout_layer_check target)
  set(stamp ${NOCKOUT_LAYER_ROOT}/${target}.checked)
  list(JOIN ARGN "," allowed)
  get_target_property(binary_dir ${target} BINARY_DIR)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-layers ${CMAKE_SOURCE_DIR} ${target} ${allowed}
            ${binary_dir}/CMakeFiles/${target}.dir
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${target} ${CMAKE_SOURCE_DIR}/scripts/check-layers
    COMMENT "Checking the includes of ${target} against the layering"
    VERBATIM)
  add_custom_target(${target}_layering ALL DEPENDS ${stamp})
endfunction()
