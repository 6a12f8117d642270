#include "persistence/GameData.h"

#include "persistence/VoFile.h"

GameData& GameData::instance() {
  std::shared_ptr<GameData>& record = _instance.get();
  if (!record) record = VoFile::Open<GameData>("");
  return *record;
}

void GameData::Adopt(std::shared_ptr<GameData> record) {
  // The save layer's hub (the back key, pause and quit) starts as opening the file starts it.
  FileDelegate::Initialize();
  _instance.get() = std::move(record);
}
