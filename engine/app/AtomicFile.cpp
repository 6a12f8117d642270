#include "engine/app/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// As the kernel's own limit on links followed in one lookup.
constexpr int kMaxLinkHops = 40;

std::function<bool()>& BeforeReplace() {
  static std::function<bool()> hook;
  return hook;
}

std::string ErrnoText(const char* what, int error = errno) {
  return std::string(what) + ": " + std::strerror(error);
}

std::string NotRegularText(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a regular file";
  return "it is not a regular file";
}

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
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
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

enum class Lookup { Found, Missing, Failed };

// Follows links from `path` to `target` and lstats it into `info`.
Lookup ResolveWithInfo(const std::filesystem::path& path, std::filesystem::path& target,
                       struct stat& info, std::string& error) {
  target = path;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    if (::lstat(target.c_str(), &info) != 0) {
      // A folder on the way that is a file is nothing there too; creating it says why.
      if (errno == ENOENT || errno == ENOTDIR) return Lookup::Missing;
      error = ErrnoText("cannot look up the file");
      return Lookup::Failed;
    }
    if (!S_ISLNK(info.st_mode)) return Lookup::Found;
    std::vector<char> buffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    ssize_t n = ::readlink(target.c_str(), buffer.data(), buffer.size());
    if (n < 0) {
      error = ErrnoText("cannot read the symbolic link");
      return Lookup::Failed;
    }
    if (static_cast<std::size_t>(n) >= buffer.size()) {
      error = "the symbolic link changed while it was read";
      return Lookup::Failed;
    }
    std::filesystem::path next(std::string(buffer.data(), static_cast<std::size_t>(n)));
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  error = ErrnoText("cannot follow the symbolic link", ELOOP);
  return Lookup::Failed;
}

}  // namespace

std::filesystem::path AtomicFile::Resolve(const std::filesystem::path& path, std::string& error) {
  std::filesystem::path target;
  struct stat info {};
  if (ResolveWithInfo(path, target, info, error) == Lookup::Failed) return {};
  return target;
}

AtomicFile::ReadStatus AtomicFile::Read(const std::filesystem::path& path, std::string& out,
                                        std::size_t limit, std::string& error) {
  std::filesystem::path target;
  struct stat info {};
  switch (ResolveWithInfo(path, target, info, error)) {
    case Lookup::Found:
      break;
    case Lookup::Missing:
      return ReadStatus::Missing;
    case Lookup::Failed:
      return ReadStatus::Failed;
  }
  // Checked before opening, so a device is never opened at all; the open below cannot wait
  // on a pipe swapped in meanwhile, and the check after it is the one that counts.
  if (!S_ISREG(info.st_mode)) {
    error = NotRegularText(info.st_mode);
    return ReadStatus::Failed;
  }
  Descriptor file(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (file.get() < 0) {
    if (errno == ENOENT) return ReadStatus::Missing;
    error = errno == ELOOP ? "it is not a regular file" : ErrnoText("cannot open");
    return ReadStatus::Failed;
  }
  if (::fstat(file.get(), &info) != 0) {
    error = ErrnoText("cannot look up the file");
    return ReadStatus::Failed;
  }
  if (!S_ISREG(info.st_mode)) {
    error = NotRegularText(info.st_mode);
    return ReadStatus::Failed;
  }
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    error = ErrnoText("cannot open");
    return ReadStatus::Failed;
  }
  if (static_cast<std::size_t>(info.st_size) > limit) return ReadStatus::TooLarge;
  out.clear();
  out.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = ErrnoText("cannot read");
      return ReadStatus::Failed;
    }
    if (n == 0) break;
    if (out.size() + static_cast<std::size_t>(n) > limit) return ReadStatus::TooLarge;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return ReadStatus::Ok;
}

std::filesystem::path AtomicFile::TemporaryPathFor(const std::filesystem::path& path) {
  std::filesystem::path temp = path;
  temp += ".tmp";
  return temp;
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes,
                       std::string& error) {
  std::filesystem::path target;
  struct stat old {};
  const Lookup lookup = ResolveWithInfo(path, target, old, error);
  if (lookup == Lookup::Failed) return false;
  const bool replacing = lookup == Lookup::Found;
  if (replacing && !S_ISREG(old.st_mode)) {
    error = NotRegularText(old.st_mode);
    return false;
  }
  const std::filesystem::path temp = TemporaryPathFor(target);
  bool created = false;
  auto fail = [&](std::string why) {
    error = std::move(why);
    if (created) ::unlink(temp.c_str());
    return false;
  };
  {
    // A temporary file left by a write that was killed goes first; whatever else is there (a
    // link planted in a shared folder, say) is refused, never followed.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT)
      return fail(ErrnoText("cannot remove the old temporary file"));
    Descriptor file(
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (file.get() < 0) return fail(ErrnoText("cannot create the temporary file"));
    created = true;
    if (replacing) {
      // The owner first: changing it clears the set-id bits that the mode then restores.
      if (::fchown(file.get(), old.st_uid, old.st_gid) != 0)
        (void)::fchown(file.get(), static_cast<uid_t>(-1), old.st_gid);
      if (::fchmod(file.get(), old.st_mode & 07777) != 0)
        return fail(ErrnoText("cannot keep the file's mode"));
    }
    if (!WriteAll(file.get(), bytes)) return fail(ErrnoText("cannot write"));
    if (::fsync(file.get()) != 0) return fail(ErrnoText("cannot sync"));
    if (!file.Close()) return fail(ErrnoText("cannot close"));
  }
  if (const auto& hook = BeforeReplace(); hook && !hook())
    return fail("interrupted before the file was replaced");
  if (std::rename(temp.c_str(), target.c_str()) != 0)
    return fail(ErrnoText("cannot replace the file"));
  SyncFolder(target.parent_path());
  return true;
}

void AtomicFile::SetBeforeReplaceHook(std::function<bool()> hook) {
  BeforeReplace() = std::move(hook);
}

}  // namespace engine
