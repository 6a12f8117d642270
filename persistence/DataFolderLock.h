#pragma once
// One running game per data folder. The game holds an advisory lock on a file there for as long
// as it runs; a second game started on the same folder gets HeldElsewhere, reads the save files
// but writes none of them (whichever wrote last would silently drop the other's progress). The
// lock goes with the process, however it ends.
//
//   DataFolderLock lock(engine::Application::persistentDataPath());
//   if (lock.state() == DataFolderLock::State::HeldElsewhere) say("another game holds it");

#include <filesystem>
#include <string>

class DataFolderLock {
 public:
  enum class State {
    Held,           // this process holds the folder
    HeldElsewhere,  // another process does; save files are not written while this lives
    Unavailable,    // the folder cannot be locked (no such folder, read-only, no locks there)
  };

  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  State state() const { return state_; }
  // Why the folder cannot be locked (Unavailable).
  const std::string& error() const { return error_; }

  // The file the lock is taken on.
  static std::filesystem::path LockFileIn(const std::filesystem::path& folder);

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string error_;
};
