#include "persistence/GameData.h"

#include "persistence/VoFile.h"

GameData& GameData::instance() {
  std::shared_ptr<GameData>& record = _instance.get();
  if (!record) record = VoFile::Open<GameData>("");
  return *record;
}
