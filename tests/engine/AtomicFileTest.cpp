// Whole-file reads and atomic replacement on a file system that is not always friendly: links,
// pipes, devices, folders, kept modes and owners, a full disk.

#include <csignal>
#include <fstream>
#include <iterator>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FifoGuard.h"
#include "TestWorld.h"
#include "engine/app/AtomicFile.h"

using engine::AtomicFile;
using namespace testing_support;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
  // A file that cannot be opened reads as an empty string, so comparing with non-empty text also
  // catches a missing file.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // The stream is a temporary: it closes at the end of this statement, so the bytes are in the
  // file before the caller goes on.
  std::ofstream(path, std::ios::binary) << bytes;
}

struct stat LinkInfo(const fs::path& path) {
  struct stat info {};
  ::lstat(path.c_str(), &info);
  return info;
}

// From here on in this process, a write past `bytes` fails with EFBIG instead of a signal.
void LimitFileSize(rlim_t bytes) {
  // The default action of SIGXFSZ would end the process before write() could report an error.
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit {};
  // The hard limit drops too, and an ordinary process cannot raise it again, so this belongs only
  // in a child process that is about to exit.
  limit.rlim_cur = limit.rlim_max = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

bool Write(const fs::path& path, const std::string& bytes, std::string* error = nullptr) {
  std::string why;
  const bool ok = AtomicFile::Write(path, bytes, why);
  if (error) *error = why;
  return ok;
}

TEST(AtomicFile, WritesThroughALinkIntoTheFileItNames) {
  TempDir dir;
  fs::create_directories(dir.path() / "real");
  WriteBytes(dir.path() / "real" / "save", "old");
  // A relative target is resolved from the folder that holds the link, not from the working
  // directory.
  fs::create_symlink("real/save", dir.path() / "link");
  ASSERT_TRUE(Write(dir.path() / "link", "new"));
  // A rename onto the link's own path would have put a regular file here and left the real one
  // old.
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link"));
  EXPECT_EQ(ReadBytes(dir.path() / "real" / "save"), "new");
  // The temporary file lived beside the real file, so the rename never crossed folders.
  EXPECT_TRUE(AtomicFile::TemporaryFilesFor(dir.path() / "link").empty());
  EXPECT_TRUE(AtomicFile::TemporaryFilesFor(dir.path() / "real" / "save").empty());

  // A link to nothing yet makes the file it names.
  fs::create_symlink("real/later", dir.path() / "dangling");
  ASSERT_TRUE(Write(dir.path() / "dangling", "made"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling"));
  EXPECT_EQ(ReadBytes(dir.path() / "real" / "later"), "made");
}

TEST(AtomicFile, KeepsTheModeAndOwnerOfTheFileItReplaces) {
  TempDir dir;
  const fs::path file = dir.path() / "save";
  // 0444 comes last because WriteBytes opens the file in place, which an ordinary user could not
  // do on the next round. The atomic write still succeeds on it, since a rename needs write
  // permission on the folder, not on the file.
  for (mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0444}}) {
    SCOPED_TRACE(mode);
    WriteBytes(file, "old");
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    ASSERT_TRUE(Write(file, "new"));
    // The mask drops the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(LinkInfo(file).st_mode & 07777, mode);
    EXPECT_EQ(ReadBytes(file), "new");
  }
  // This comes after the loop so that the modes are checked for every user, and only the owner
  // check is skipped.
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file away";
  // The ids need no accounts behind them, and they differ so that a swapped user and group would
  // show.
  ASSERT_EQ(::chown(file.c_str(), 4321, 4322), 0);
  ASSERT_TRUE(Write(file, "newer"));
  EXPECT_EQ(LinkInfo(file).st_uid, 4321u);
  EXPECT_EQ(LinkInfo(file).st_gid, 4322u);
}

TEST(AtomicFile, RefusesAnythingButARegularFileAndLeavesItAsItWas) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
  fs::create_directories(dir.path() / "folder");
  fs::create_symlink(dir.path() / "pipe", dir.path() / "link-to-pipe");
  fs::create_symlink("/dev/null", dir.path() / "link-to-device");
  // The two links name each other, so following either never reaches a file.
  fs::create_symlink("loop-b", dir.path() / "loop-a");
  fs::create_symlink("loop-a", dir.path() / "loop-b");
  for (const char* name : {"pipe", "folder", "link-to-pipe", "link-to-device", "loop-a"}) {
    SCOPED_TRACE(name);
    const fs::path path = dir.path() / name;
    const struct stat before = LinkInfo(path);
    std::string error;
    // Nobody reads from the pipe, so a plain blocking open for writing would hang here instead of
    // failing.
    EXPECT_FALSE(Write(path, "bytes", &error));
    EXPECT_FALSE(error.empty());
    const struct stat after = LinkInfo(path);
    EXPECT_EQ(after.st_mode, before.st_mode);
    // The same inode shows that the entry was not swapped for a new one, which equal modes alone
    // would not prove.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_TRUE(AtomicFile::TemporaryFilesFor(path).empty());
  }
  // Root could rename over the device that the link names, so the device itself is checked as
  // well.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(AtomicFile, ReadsRefuseAPipeAtOnceAndTellMissingFromUnreadable) {
  TempDir dir;
  std::string bytes, error;
  {
    FifoGuard pipe(dir.path() / "pipe");
    EXPECT_EQ(AtomicFile::Read(dir.path() / "pipe", bytes, 1024, error),
              AtomicFile::ReadStatus::Failed);
    EXPECT_FALSE(pipe.Release()) << "the read waited for a writer";
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }
  fs::create_directories(dir.path() / "folder");
  EXPECT_EQ(AtomicFile::Read(dir.path() / "folder", bytes, 1024, error),
            AtomicFile::ReadStatus::Failed);
  EXPECT_NE(error.find("folder"), std::string::npos) << error;
  EXPECT_EQ(AtomicFile::Read(dir.path() / "none", bytes, 1024, error),
            AtomicFile::ReadStatus::Missing);
  fs::create_symlink("none", dir.path() / "dangling");
  // A link to nothing counts as missing, like no file at all, and not as a failed read.
  EXPECT_EQ(AtomicFile::Read(dir.path() / "dangling", bytes, 1024, error),
            AtomicFile::ReadStatus::Missing);
  WriteBytes(dir.path() / "file", "12345");
  fs::create_symlink("file", dir.path() / "link");
  EXPECT_EQ(AtomicFile::Read(dir.path() / "link", bytes, 1024, error), AtomicFile::ReadStatus::Ok);
  EXPECT_EQ(bytes, "12345");
  // The limit is in bytes: five do not fit in 4, though the same file passed under 1024 through
  // the link.
  EXPECT_EQ(AtomicFile::Read(dir.path() / "file", bytes, 4, error),
            AtomicFile::ReadStatus::TooLarge);
}

// A file system that fills up part-way: the size limit makes write() fail as a full disk would,
// for root too.
TEST(AtomicFileDeathTest, AFullDiskFailsTheWriteAndKeepsTheOldFile) {
  TempDir dir;
  const fs::path file = dir.path() / "save";
  WriteBytes(file, "old");
  // The block runs in a child process, so the size limit never touches the other tests. Failed
  // expectations there would not reach this process, so the four results are folded into the exit
  // code. With 4096 bytes against a limit of 1024, the write fails after it has begun.
  EXPECT_EXIT(
      {
        LimitFileSize(1024);
        std::string error;
        const bool written = AtomicFile::Write(file, std::string(4096, 'x'), error);
        const bool kept = ReadBytes(file) == "old";
        const bool noTemporary = AtomicFile::TemporaryFilesFor(file).empty();
        const bool said = error.find("cannot write") != std::string::npos;
        std::_Exit(!written && kept && noTemporary && said ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {

// Two processes saving one file at the same moment: the second write starts, and ends, while
// the first sits between its synced temporary file and its rename. Neither may remove or
// replace the other's temporary file, so both land whole, the later rename last.
TEST(AtomicFile, WritesThatOverlapKeepToTheirOwnTemporaryFiles) {
  TempDir dir;
  const fs::path file = dir.path() / "save";
  WriteBytes(file, "old");
  // The nested write reaches the same hook, so this flag is set before it starts. Without it the
  // hook would call itself without end.
  bool inner = false;
  std::string innerError;
  AtomicFile::SetBeforeReplaceHook([&] {
    if (inner) return true;
    inner = true;
    const bool written = AtomicFile::Write(file, "second", innerError);
    EXPECT_TRUE(written) << innerError;
    // The inner write is complete here, while the outer one still has its rename to do.
    EXPECT_EQ(ReadBytes(file), "second");
    return true;
  });
  std::string error;
  const bool written = AtomicFile::Write(file, "first", error);
  // The hook is static and refers to locals of this test, so it must be gone before they are.
  AtomicFile::SetBeforeReplaceHook({});
  EXPECT_TRUE(written) << error;
  // The write that began first renames last, so its bytes are the ones that stay.
  EXPECT_EQ(ReadBytes(file), "first");
  EXPECT_TRUE(AtomicFile::TemporaryFilesFor(file).empty());
}

// What a killed writer leaves goes once its process is gone; a live writer's file stays.
TEST(AtomicFile, RemovesTheTemporaryFilesOfWritersThatDied) {
  TempDir dir;
  const fs::path file = dir.path() / "save";
  const pid_t child = fork();
  // _exit skips the exit handlers and buffered output that the child copied from the test process.
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  // Until it is waited for, an ended child remains as a zombie and its process id still exists.
  // Only after this call does the id stand for a dead writer.
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  const fs::path dead = dir.path() / ("save.tmp-" + std::to_string(child) + "-1");
  // The parent process is certainly a different one from this test, and it is expected to be
  // running still.
  const fs::path alive = dir.path() / ("save.tmp-" + std::to_string(getppid()) + "-1");
  WriteBytes(dead, "half a save");
  WriteBytes(alive, "a write under way");
  // This name starts with another file's name, so writing "save" must leave it alone whatever its
  // process id says.
  WriteBytes(dir.path() / "other.tmp-1-1", "another file's");
  ASSERT_TRUE(Write(file, "new"));
  EXPECT_FALSE(fs::exists(dead));
  EXPECT_TRUE(fs::exists(alive));
  EXPECT_TRUE(fs::exists(dir.path() / "other.tmp-1-1"));
  // Only the live writer's file is left, so the write has also cleared away its own temporary
  // file.
  EXPECT_EQ(AtomicFile::TemporaryFilesFor(file), std::vector<fs::path>{alive});
}

TEST(AtomicFile, ReplacingALinkPutsTheFileInItsPlaceAndLeavesItsTargetAlone) {
  TempDir dir;
  WriteBytes(dir.path() / "elsewhere", "not mine");
  fs::create_symlink(dir.path() / "elsewhere", dir.path() / "backup");
  std::string error;
  // With Links::Replace the rename lands on the link itself, where the default follows the link
  // and writes to its target.
  ASSERT_TRUE(AtomicFile::Write(dir.path() / "backup", "kept", error, AtomicFile::Links::Replace))
      << error;
  EXPECT_FALSE(fs::is_symlink(dir.path() / "backup"));
  EXPECT_EQ(ReadBytes(dir.path() / "backup"), "kept");
  EXPECT_EQ(ReadBytes(dir.path() / "elsewhere"), "not mine");
}

}  // namespace
