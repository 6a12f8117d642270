#include "persistence/VoFile.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/app/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "persistence/SaveCodec.h"

namespace vofile_detail {
namespace {

std::mutex g_refusalMutex;
std::string g_refusal;  // why no write is made; empty: writes are made

// Whether each file's last write in this run succeeded, by path.
engine::WorldLocal<std::map<std::string, bool>> g_lastWrites;

std::string Refusal() {
  std::lock_guard lock(g_refusalMutex);
  return g_refusal;
}

bool Written(const std::string& path, bool written) {
  (*g_lastWrites)[path] = written;
  return written;
}

// At most this many names, each cut to this many bytes: a damaged file may hold anything.
constexpr std::size_t kNamesShown = 5;
constexpr std::size_t kNameBytes = 40;

std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (std::size_t i = 0; i < names.size() && i < kNamesShown; ++i) {
    if (i > 0) list += ", ";
    // Quoted and escaped, so a name cannot break the line.
    list += nlohmann::json(names[i].substr(0, kNameBytes))
                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  if (names.size() > kNamesShown)
    list += " and " + std::to_string(names.size() - kNamesShown) + " more";
  return list;
}

// Keeps the file at `path` as its backup before `bytes` replace it; the reason when it cannot.
std::optional<std::string> KeepBackup(const std::string& path, std::string_view bytes) {
  std::string old;
  std::string error;
  switch (engine::AtomicFile::Read(path, old, kMaxFileBytes, error)) {
    case engine::AtomicFile::ReadStatus::Missing:
    case engine::AtomicFile::ReadStatus::Failed:  // the write itself says why
      return std::nullopt;
    case engine::AtomicFile::ReadStatus::Ok:
      // The same bytes again (a pause, then the quit) keep the generation before them.
      if (old == bytes) return std::nullopt;
      break;
    case engine::AtomicFile::ReadStatus::TooLarge:
      break;
  }
  if (engine::AtomicFile::Duplicate(path, VoFile::BackupPathOf(path), kMaxFileBytes, error))
    return std::nullopt;
  return error;
}

const char* const kCannotSerialize =
    "Can't serialize object,make sure the object have attribute [System.Serializable]";

// The file bytes of `json()`; false with the reason when the record cannot be made into them.
// The reason never quotes the record or the cipher settings.
bool EncodeRecord(const std::function<std::string()>& json, std::string& bytes,
                  std::string& error) {
  try {
    bytes = savecodec::Encode(json());
  } catch (const std::exception&) {
    error = "the record could not be enciphered";
    return false;
  }
  if (bytes.size() > kMaxFileBytes) {
    // It could never be read back; the old file is worth more.
    error = "the record is too large for a save file";
    return false;
  }
  return true;
}

}  // namespace

bool ReadOrCreate(const std::string& path, const std::function<void(std::string_view)>& read,
                  const std::function<std::string()>& fresh) {
  std::string bytes;
  std::string error;
  switch (engine::AtomicFile::Read(path, bytes, kMaxFileBytes, error)) {
    case engine::AtomicFile::ReadStatus::Ok:
      try {
        read(bytes);
      } catch (const std::exception&) {
        engine::Log::Error("Can't deserialize, file format not found!");
        return false;
      }
      return true;
    case engine::AtomicFile::ReadStatus::TooLarge:
      engine::Log::Error("Can't deserialize, file format not found!");
      return false;
    case engine::AtomicFile::ReadStatus::Failed:
      // Otherwise the run would go on without a word and never save.
      engine::Log::Error("Can't open " + path + ": " + error);
      return false;
    case engine::AtomicFile::ReadStatus::Missing:
      break;
  }
  // Whoever refused the writes has said why; the record is simply not backed by a file.
  if (!Refusal().empty()) return false;
  if (!EncodeRecord(fresh, bytes, error)) {
    engine::Log::Error(kCannotSerialize);
    return false;
  }
  if (!Written(path, engine::AtomicFile::Write(path, bytes, error))) {
    engine::Log::Error("Can't save " + path + ": " + error);
    return false;
  }
  return true;
}

nlohmann::json ParseFileBytes(std::string_view fileBytes, std::string* text) {
  std::string decoded = savecodec::Decode(fileBytes);
  nlohmann::json j = nlohmann::json::parse(decoded);
  if (text) *text = std::move(decoded);
  return j;
}

bool WriteText(const std::string& path, const std::function<std::string()>& json,
               std::string& error) {
  bool saved = false;
  RunWorkerStep([&] {
    if (path.empty()) {
      error = "the record has no file";
      return;
    }
    if (std::string refusal = Refusal(); !refusal.empty()) {
      error = std::move(refusal);
      saved = Written(path, false);
      return;
    }
    std::string bytes;
    if (!EncodeRecord(json, bytes, error)) {
      saved = Written(path, false);
      return;
    }
    const std::optional<std::string> noBackup = KeepBackup(path, bytes);
    saved = Written(path, engine::AtomicFile::Write(path, bytes, error));
    // A save is worth more than its backup, so it went ahead; had it failed, the old file
    // would still be there and the backup lost nothing.
    if (saved && noBackup)
      engine::Log::Warning("Can't keep the previous " + path + " as " + VoFile::BackupPathOf(path) +
                           ": " + *noBackup);
  });
  return saved;
}

bool SaveText(const std::string& path, const std::function<std::string()>& json) {
  std::string error;
  const bool saved = WriteText(path, json, error);
  // A refusal was said once, when it began.
  if (!saved && Refusal().empty())
    engine::Log::Warning("Can't save " + (path.empty() ? "a record" : path) + ": " + error);
  return saved;
}

bool LastWriteSucceeded(const std::string& path) {
  const auto& writes = *g_lastWrites;
  auto it = writes.find(path);
  return it != writes.end() && it->second;
}

void ReportFieldDifferences(const std::string& path, const FieldDifferences& differences) {
  if (differences.empty()) return;
  std::string what;
  if (!differences.unknown.empty()) what = "unknown fields " + NameList(differences.unknown);
  if (!differences.missing.empty())
    what += (what.empty() ? "" : " and ") + std::string("without the fields ") +
            NameList(differences.missing);
  engine::Log::Warning("The save " + path + " was read with " + what +
                       " (an older file, or a damaged one); as it is now, it is kept as " +
                       VoFile::BackupPathOf(path) + " when the game saves over it");
}

}  // namespace vofile_detail

void VoFile::RefuseWrites(std::string reason) {
  std::lock_guard lock(vofile_detail::g_refusalMutex);
  vofile_detail::g_refusal = std::move(reason);
}

bool VoFile::WritesRefused() {
  return !vofile_detail::Refusal().empty();
}

void VoFile::delete_(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}
