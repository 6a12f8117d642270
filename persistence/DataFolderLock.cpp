/*
 * Tries once to take an exclusive lock on a file in the data folder and keeps the outcome for the
 * object's lifetime. The state starts as Unavailable, so the early returns need only fill in the
 * error. When another holder is found, the save layer's writes are refused until the destructor
 * lifts the refusal.
 */
#include "persistence/DataFolderLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "persistence/VoFile.h"

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = LockFileIn(folder);
  // Never follows a link and never waits on a pipe put in its place.
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error_ = std::strerror(errno);
    return;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    error_ = "it is not a regular file";
    return;
  }
  // LOCK_NB makes a taken lock fail at once with EWOULDBLOCK instead of waiting for its holder.
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
  } else if (errno == EWOULDBLOCK) {
    state_ = State::HeldElsewhere;
    VoFile::RefuseWrites("another running game holds " + folder.string());
  } else {
    error_ = std::strerror(errno);
  }
}

DataFolderLock::~DataFolderLock() {
  if (state_ == State::HeldElsewhere) VoFile::RefuseWrites({});
  // Closing the file lets the lock go.
  if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path DataFolderLock::LockFileIn(const std::filesystem::path& folder) {
  return folder / "nockout.lock";
}
