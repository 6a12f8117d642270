/*
 * Reads whole regular files up to a limit, and replaces files by way of a temporary neighbour. A
 * write runs in a fixed order: fill the temporary file, sync it, close it, call the optional hook,
 * rename, then sync the folder. Each failure before the rename completes removes the temporary
 * file and leaves the target as it was.
 */
#include "persistence/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace safefile {
namespace {

std::function<bool()>& BeforeReplace() {
  static std::function<bool()> hook;
  return hook;
}

std::string ErrnoText(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// Owns one file descriptor and closes it on scope exit, so early returns leak nothing. Copying is
// deleted because two owners would close the same number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool Close() {
    // The member is cleared before closing, so the destructor won't close the descriptor again
    // even when this close reports an error.
    int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may accept only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; the file's own
// data is already synced then, so that is not a failure.
void SyncFolder(const std::filesystem::path& folder) {
  Descriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) (void)::fsync(dir.get());
}

}  // namespace

ReadStatus ReadAll(const std::filesystem::path& path, std::string& out, std::size_t limit) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) return ReadStatus::CannotOpen;
  struct stat info {};
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return ReadStatus::CannotOpen;
  if (static_cast<std::size_t>(info.st_size) > limit) return ReadStatus::TooLarge;
  // Returns above this point leave the caller's text alone; a later failure can leave part of the
  // file in it.
  out.clear();
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return ReadStatus::CannotOpen;
    }
    if (n == 0) break;
    // Checked again while reading, since the file may grow after its size was taken.
    if (out.size() + static_cast<std::size_t>(n) > limit) return ReadStatus::TooLarge;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return ReadStatus::Ok;
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  // Appends to the whole name, so a.vo becomes a.vo.tmp in the same folder, where a rename needs
  // no move between file systems.
  temp += ".tmp";
  return temp;
}

bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes,
                     std::string& error) {
  const std::filesystem::path temp = TemporaryPathFor(path);
  // Callers build the reason before the unlink here runs, so errno still belongs to the step that
  // failed.
  auto fail = [&](std::string why) {
    error = std::move(why);
    ::unlink(temp.c_str());
    return false;
  };
  {
    Descriptor file(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.get() < 0) return fail(ErrnoText("cannot create the temporary file"));
    if (!WriteAll(file.get(), bytes)) return fail(ErrnoText("cannot write"));
    if (::fsync(file.get()) != 0) return fail(ErrnoText("cannot sync"));
    if (!file.Close()) return fail(ErrnoText("cannot close"));
  }
  if (const auto& hook = BeforeReplace(); hook && !hook())
    return fail("interrupted before the file was replaced");
  if (std::rename(temp.c_str(), path.c_str()) != 0)
    return fail(ErrnoText("cannot replace the file"));
  SyncFolder(path.parent_path());
  return true;
}

void SetBeforeReplaceHook(std::function<bool()> hook) {
  BeforeReplace() = std::move(hook);
}

}  // namespace safefile
