#include "engine/app/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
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

// Temporary files are "<file name>.tmp-<process id>-<write number>": a name of their own for
// every write, and whose write it was when the process is gone.
constexpr std::string_view kTemporaryTag = ".tmp-";

std::atomic<unsigned long> g_writes{0};

std::filesystem::path NewTemporaryPath(const std::filesystem::path& target) {
  std::filesystem::path temp = target;
  temp += std::string(kTemporaryTag) + std::to_string(::getpid()) + "-" +
          std::to_string(g_writes.fetch_add(1) + 1);
  return temp;
}

// The process id in a temporary file's name made for `fileName`, or 0 when it is not one.
pid_t TemporaryWriter(std::string_view name, std::string_view fileName) {
  if (name.size() <= fileName.size() + kTemporaryTag.size() ||
      name.substr(0, fileName.size()) != fileName ||
      name.substr(fileName.size(), kTemporaryTag.size()) != kTemporaryTag)
    return 0;
  std::string_view rest = name.substr(fileName.size() + kTemporaryTag.size());
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos || dash + 1 == rest.size()) return 0;
  long long pid = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + dash, pid);
  if (ec != std::errc() || end != rest.data() + dash || pid <= 0 ||
      pid > std::numeric_limits<pid_t>::max())
    return 0;
  for (char c : rest.substr(dash + 1))
    if (c < '0' || c > '9') return 0;
  return static_cast<pid_t>(pid);
}

// Each (path, writer) of the temporary files beside `target`.
std::vector<std::pair<std::filesystem::path, pid_t>> TemporaryFilesBeside(
    const std::filesystem::path& target) {
  std::vector<std::pair<std::filesystem::path, pid_t>> found;
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  const std::string fileName = target.filename().string();
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (pid_t writer = TemporaryWriter(name, fileName)) found.emplace_back(it->path(), writer);
  }
  return found;
}

// A write killed part-way leaves its temporary file; once its process is gone nobody will
// finish it. Files of live processes (this one included) are theirs to finish.
void RemoveDeadWritersFiles(const std::filesystem::path& target) {
  for (const auto& [path, writer] : TemporaryFilesBeside(target))
    if (writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH) ::unlink(path.c_str());
}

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
      errno = EAGAIN;
      return Lookup::Failed;
    }
    std::filesystem::path next(std::string(buffer.data(), static_cast<std::size_t>(n)));
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  error = ErrnoText("cannot follow the symbolic link", ELOOP);
  errno = ELOOP;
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
                                        std::size_t limit, std::string& error, int* systemError) {
  int ignored = 0;
  int& why = systemError ? *systemError : ignored;
  why = 0;
  auto failed = [&](std::string text, int number) {
    error = std::move(text);
    why = number;
    return ReadStatus::Failed;
  };
  // The system's reason, taken before anything else can change errno.
  auto systemFailed = [&](const char* what) {
    const int number = errno;
    return failed(ErrnoText(what, number), number);
  };
  std::filesystem::path target;
  struct stat info {};
  switch (ResolveWithInfo(path, target, info, error)) {
    case Lookup::Found:
      break;
    case Lookup::Missing:
      return ReadStatus::Missing;
    case Lookup::Failed:
      why = errno;
      return ReadStatus::Failed;
  }
  // Checked before opening, so a device is never opened at all; the open below cannot wait
  // on a pipe swapped in meanwhile, and the check after it is the one that counts.
  if (!S_ISREG(info.st_mode)) return failed(NotRegularText(info.st_mode), 0);
  Descriptor file(::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
  if (file.get() < 0) {
    if (errno == ENOENT) return ReadStatus::Missing;
    if (errno == ELOOP) return failed("it is not a regular file", 0);
    return systemFailed("cannot open");
  }
  if (::fstat(file.get(), &info) != 0) return systemFailed("cannot look up the file");
  if (!S_ISREG(info.st_mode)) return failed(NotRegularText(info.st_mode), 0);
  const int flags = ::fcntl(file.get(), F_GETFL);
  if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
    return systemFailed("cannot open");
  if (static_cast<std::size_t>(info.st_size) > limit) return ReadStatus::TooLarge;
  out.clear();
  out.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return systemFailed("cannot read");
    }
    if (n == 0) break;
    if (out.size() + static_cast<std::size_t>(n) > limit) return ReadStatus::TooLarge;
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return ReadStatus::Ok;
}

std::vector<std::filesystem::path> AtomicFile::TemporaryFilesFor(
    const std::filesystem::path& path) {
  std::string error;
  std::filesystem::path target = Resolve(path, error);
  if (target.empty()) target = path;
  std::vector<std::filesystem::path> files;
  for (auto& [file, writer] : TemporaryFilesBeside(target)) files.push_back(std::move(file));
  return files;
}

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes,
                       std::string& error, Links links) {
  std::filesystem::path target;
  struct stat old {};
  Lookup lookup;
  if (links == Links::Follow) {
    lookup = ResolveWithInfo(path, target, old, error);
    if (lookup == Lookup::Failed) return false;
  } else {
    target = path;
    if (::lstat(target.c_str(), &old) == 0) {
      lookup = S_ISLNK(old.st_mode) ? Lookup::Missing : Lookup::Found;
    } else if (errno == ENOENT || errno == ENOTDIR) {
      lookup = Lookup::Missing;
    } else {
      error = ErrnoText("cannot look up the file");
      return false;
    }
  }
  const bool replacing = lookup == Lookup::Found;
  if (replacing && !S_ISREG(old.st_mode)) {
    error = NotRegularText(old.st_mode);
    return false;
  }
  RemoveDeadWritersFiles(target);
  const std::filesystem::path temp = NewTemporaryPath(target);
  bool created = false;
  auto fail = [&](std::string why) {
    error = std::move(why);
    if (created) ::unlink(temp.c_str());
    return false;
  };
  {
    // The name is this write's alone; whatever is there already (a link planted in a shared
    // folder, say) is refused, never followed.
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

bool AtomicFile::Duplicate(const std::filesystem::path& path, const std::filesystem::path& copy,
                           std::size_t limit, std::string& error) {
  const std::filesystem::path target = Resolve(path, error);
  if (target.empty()) return false;
  // A link to a pipe or a device would copy that, not bytes.
  struct stat info {};
  if (::lstat(target.c_str(), &info) != 0) {
    error = ErrnoText("there is no file to copy");
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = NotRegularText(info.st_mode);
    return false;
  }
  RemoveDeadWritersFiles(copy);
  const std::filesystem::path temp = NewTemporaryPath(copy);
  if (::link(target.c_str(), temp.c_str()) == 0) {
    if (std::rename(temp.c_str(), copy.c_str()) != 0) {
      error = ErrnoText("cannot replace the file");
      ::unlink(temp.c_str());
      return false;
    }
    SyncFolder(copy.parent_path());
    return true;
  }
  // No hard links here (some removable media, some network folders): copy the bytes.
  std::string bytes;
  switch (Read(target, bytes, limit, error)) {
    case ReadStatus::Ok:
      return Write(copy, bytes, error, Links::Replace);
    case ReadStatus::TooLarge:
      error = "it is too large to copy";
      return false;
    case ReadStatus::Missing:
      error = "there is no file to copy";
      return false;
    case ReadStatus::Failed:
      return false;
  }
  return false;
}

void AtomicFile::SetBeforeReplaceHook(std::function<bool()> hook) {
  BeforeReplace() = std::move(hook);
}

}  // namespace engine
