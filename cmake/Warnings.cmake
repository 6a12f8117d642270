# Project-wide warning set; NOCKOUT_WERROR turns them into errors (CI does).
add_library(nockout_warnings INTERFACE)
target_compile_options(nockout_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough -Wformat=2)
if(NOCKOUT_WERROR)
  target_compile_options(nockout_warnings INTERFACE -Werror)
endif()

# Common settings for every project target. Include paths come from the layers a target links
# (cmake/Layers.cmake), never from the source root, so the layering holds.
function(nockout_target target)
  target_link_libraries(${target} PRIVATE nockout_warnings)
endfunction()
