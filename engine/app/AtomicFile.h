#pragma once
// Whole-file reads that never wait on a pipe or a device, and writes that replace a file
// atomically: the bytes go to a temporary file beside the real one, which is synced and then
// renamed over it, so a crash, a kill or a full disk part-way leaves either the old file or
// the new one. A symbolic link is followed to the file it names (the temporary file goes next
// to that file, and the link stays a link); anything but a regular file is refused untouched.
//
//   std::string error;
//   if (!engine::AtomicFile::Write("shot.png", bytes, error)) report(error);

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  enum class ReadStatus {
    Ok,
    Missing,   // nothing at the path (a link to nothing counts as nothing)
    Failed,    // there is something, but it cannot be read or is not a regular file
    TooLarge,  // larger than the caller's limit
  };

  // Reads the regular file at `path` into `out`; `error` says why when the status is not Ok.
  static ReadStatus Read(const std::filesystem::path& path, std::string& out, std::size_t limit,
                         std::string& error);

  // Replaces (or creates) the file at `path` with `bytes`, keeping the old file's mode and,
  // where the process may, its owner. On failure the old file is untouched, the temporary file
  // is removed, and `error` says why.
  static bool Write(const std::filesystem::path& path, std::string_view bytes, std::string& error);

  // The file `path` names once symbolic links are followed; the path itself when it names
  // nothing yet. Empty, with `error` set, when the links loop or the folder cannot be read.
  static std::filesystem::path Resolve(const std::filesystem::path& path, std::string& error);

  // The temporary file's name beside the file `path` names.
  static std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

  // Tests: runs between the synced temporary write and the rename; returning false fails the
  // write there. An empty hook removes it.
  static void SetBeforeReplaceHook(std::function<bool()> hook);
};

}  // namespace engine
