/*
 * Passes the application's pause, quit and Escape key callbacks on to the static events, and keeps
 * the list of opened paths without duplicates.
 */
#include "persistence/FileDelegate.h"

#include <algorithm>

#include "engine/input/Input.h"

FileDelegate::OnPause::OnPause() {
  Add([](bool) {}, "nothing");
}

FileDelegate::OnBack::OnBack() {
  Add([] {}, "nothing");
}

FileDelegate::OnQuit::OnQuit() {
  Add([] {}, "nothing");
}

void FileDelegate::Initialize() {
  VoMonoSingleton<FileDelegate>::Initialize();
}

bool FileDelegate::Register(const std::string& path) {
  std::vector<std::string>& files = openedFiles.get();
  // Paths are compared as exact text, so two spellings of one file count as two entries.
  if (std::find(files.begin(), files.end(), path) != files.end()) return false;
  files.push_back(path);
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
