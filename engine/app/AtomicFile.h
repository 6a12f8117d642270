#pragma once
// Whole-file reads that never wait on a pipe or a device, and writes that replace a file
// atomically: the bytes go to a temporary file of their own beside the real one, which is
// synced and then renamed over it, so a crash, a kill or a full disk part-way leaves either the
// old file or the new one, and two processes writing the same file never touch each other's
// temporary file. A symbolic link is followed to the file it names (the temporary file goes
// next to that file, and the link stays a link) unless the caller asks to replace the link
// itself; anything but a regular file is refused untouched.
//
//   std::string error;
//   if (!engine::AtomicFile::Write("shot.png", bytes, error)) report(error);

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AtomicFile {
 public:
  enum class ReadStatus {
    Ok,
    Missing,   // nothing at the path (a link to nothing counts as nothing)
    Failed,    // there is something, but it cannot be read or is not a regular file
    TooLarge,  // larger than the caller's limit
  };

  enum class Links {
    Follow,   // write the file a symbolic link names
    Replace,  // put the new file in the link's place
  };

  // Reads the regular file at `path` into `out`; `error` says why when the status is not Ok.
  // `systemError`, when given, gets the system's error number behind a Failed status (0 when
  // the file is there but is not a regular file).
  static ReadStatus Read(const std::filesystem::path& path, std::string& out, std::size_t limit,
                         std::string& error, int* systemError = nullptr);

  // Replaces (or creates) the file at `path` with `bytes`, keeping the old file's mode and,
  // where the process may, its owner. On failure the old file is untouched, the temporary file
  // is removed, and `error` says why. Temporary files that writers which have since died left
  // beside the file are removed on the way.
  static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error,
                    Links links = Links::Follow);

  // Makes `copy` a copy of the regular file `path` names, atomically: a hard link to it where
  // the file system has them (the same bytes, mode and owner, at no cost), else its bytes,
  // when there are at most `limit` of them. A symbolic link at `copy` is replaced, never
  // followed. On failure `copy` is untouched and `error` says why.
  static bool Duplicate(const std::filesystem::path& path, const std::filesystem::path& copy,
                        std::size_t limit, std::string& error);

  // The file `path` names once symbolic links are followed; the path itself when it names
  // nothing yet. Empty, with `error` set, when the links loop or the folder cannot be read.
  static std::filesystem::path Resolve(const std::filesystem::path& path, std::string& error);

  // The temporary files of writes under way (or cut short) beside the file `path` names.
  static std::vector<std::filesystem::path> TemporaryFilesFor(const std::filesystem::path& path);

  // Tests: runs between the synced temporary write and the rename; returning false fails the
  // write there. An empty hook removes it.
  static void SetBeforeReplaceHook(std::function<bool()> hook);
};

}  // namespace engine
