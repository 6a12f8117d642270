#include "persistence/FileDelegate.h"

#include <algorithm>

#include "engine/core/StaticState.h"
#include "engine/input/Input.h"

FileDelegate::OnPause::OnPause() {
  Reset();
}
void FileDelegate::OnPause::Reset() {
  Clear();
  Add([](bool) {}, "nothing");
}

FileDelegate::OnBack::OnBack() {
  Reset();
}
void FileDelegate::OnBack::Reset() {
  Clear();
  Add([] {}, "nothing");
}

FileDelegate::OnQuit::OnQuit() {
  Reset();
}
void FileDelegate::OnQuit::Reset() {
  Clear();
  Add([] {}, "nothing");
}

FileDelegate::OnPause FileDelegate::onPause;
FileDelegate::OnBack FileDelegate::onBack;
FileDelegate::OnQuit FileDelegate::onQuit;
std::vector<std::string> FileDelegate::openedFiles;

void FileDelegate::RegisterReset() {
  // A new world is a new run: its records and their handlers start over.
  ENGINE_REGISTER_STATIC_RESET([] {
    onPause.Reset();
    onBack.Reset();
    onQuit.Reset();
    openedFiles.clear();
  });
}

void FileDelegate::Initialize() {
  RegisterReset();
  VoMonoSingleton<FileDelegate>::Initialize();
}

bool FileDelegate::Register(const std::string& path) {
  RegisterReset();
  if (std::find(openedFiles.begin(), openedFiles.end(), path) != openedFiles.end()) return false;
  openedFiles.push_back(path);
  return true;
}

void FileDelegate::OnUpdate() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) onBack();
}

void FileDelegate::OnApplicationPause(bool paused) {
  onPause(paused);
}

void FileDelegate::OnApplicationQuit() {
  onQuit();
}
