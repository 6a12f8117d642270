#include "persistence/GameData.h"

#include "engine/core/StaticState.h"
#include "persistence/VoFile.h"

std::shared_ptr<GameData> GameData::_instance;

GameData& GameData::instance() {
  ENGINE_REGISTER_STATIC_RESET([] { _instance.reset(); });
  if (!_instance) _instance = VoFile::Open<GameData>("");
  return *_instance;
}
