#include "persistence/VoFile.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/app/AtomicFile.h"
#include "engine/core/Log.h"
#include "persistence/SaveCodec.h"

namespace vofile_detail {
namespace {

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
  if (!EncodeRecord(fresh, bytes, error)) {
    engine::Log::Error(kCannotSerialize);
    return false;
  }
  if (!engine::AtomicFile::Write(path, bytes, error)) {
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
    std::string bytes;
    if (!EncodeRecord(json, bytes, error)) return;
    saved = engine::AtomicFile::Write(path, bytes, error);
  });
  return saved;
}

bool SaveText(const std::string& path, const std::function<std::string()>& json) {
  std::string error;
  const bool saved = WriteText(path, json, error);
  if (!saved)
    engine::Log::Warning("Can't save " + (path.empty() ? "a record" : path) + ": " + error);
  return saved;
}

}  // namespace vofile_detail

void VoFile::delete_(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}
