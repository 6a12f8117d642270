#pragma once
// Whole-file reads with a size bound, and writes that replace a file atomically: the bytes go
// to a temporary file in the same folder, which is synced and then renamed over the old one,
// so a crash, a kill or a full disk part-way leaves either the old file or the new one.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace safefile {

// Far beyond any record; a larger file is not a save file.
constexpr std::size_t kMaxBytes = 16u << 20;

enum class ReadStatus { Ok, CannotOpen, TooLarge };

// Reads the regular file at `path` into `out`.
ReadStatus ReadAll(const std::filesystem::path& path, std::string& out,
                   std::size_t limit = kMaxBytes);

// Replaces (or creates) `path` with `bytes`. On failure the old file is untouched, the
// temporary file is removed, and `error` says why.
bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// The temporary file's name beside `path`.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path);

// Tests: runs between the synced temporary write and the rename; returning false fails the
// write there. An empty hook removes it.
void SetBeforeReplaceHook(std::function<bool()> hook);

}  // namespace safefile
