# The game's subsystem folders form one library: they know each other as their classes need,
# and only engine/ and foundation/ below them.
set(NOCKOUT_SUBSYSTEM_DIRS match fighters weapons pickups economy screens persistence services monetization)
set(NOCKOUT_GAME_SOURCES "")
foreach(dir ${NOCKOUT_SUBSYSTEM_DIRS})
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND NOCKOUT_GAME_SOURCES ${dir_sources})
endforeach()

add_library(nockout_game STATIC ${NOCKOUT_GAME_SOURCES})
nockout_target(nockout_game)
nockout_layer(nockout_game ${NOCKOUT_SUBSYSTEM_DIRS})
nockout_layer_check(nockout_game engine foundation ${NOCKOUT_SUBSYSTEM_DIRS})
target_link_libraries(nockout_game PUBLIC nockout_foundation nockout_engine OpenSSL::Crypto)
