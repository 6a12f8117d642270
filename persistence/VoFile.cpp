#include "persistence/VoFile.h"

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "persistence/SafeFile.h"
#include "persistence/SaveCodec.h"

namespace vofile_detail {

bool ReadOrCreate(const std::string& path, const std::function<void(const nlohmann::json&)>& read,
                  const std::function<std::string()>& fresh) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    std::string bytes;
    const safefile::ReadStatus status = safefile::ReadAll(path, bytes);
    if (status == safefile::ReadStatus::CannotOpen) return false;
    try {
      if (status == safefile::ReadStatus::TooLarge) throw std::length_error("too large");
      read(nlohmann::json::parse(savecodec::Decode(bytes)));
    } catch (const std::exception&) {
      engine::Log::Error("Can't deserialize, file format not found!");
      return false;
    }
    return true;
  }
  std::string error;
  bool written = false;
  try {
    written = safefile::WriteAtomically(path, savecodec::Encode(fresh()), error);
  } catch (const std::exception&) {
    written = false;
  }
  if (!written) {
    engine::Log::Error(
        "Can't serialize object,make sure the object have attribute [System.Serializable]");
    return false;
  }
  return true;
}

bool SaveText(const std::string& path, const std::function<std::string()>& json) {
  bool saved = false;
  std::string error;
  RunWorkerStep([&] {
    if (path.empty()) {
      error = "the record has no file";
      return;
    }
    std::string bytes;
    try {
      bytes = savecodec::Encode(json());
    } catch (const std::exception&) {
      // The reason could quote the record or the cipher settings; say only what failed.
      error = "the record could not be enciphered";
      return;
    }
    saved = safefile::WriteAtomically(path, bytes, error);
  });
  if (!saved)
    engine::Log::Warning("Can't save " + (path.empty() ? "a record" : path) + ": " + error);
  return saved;
}

}  // namespace vofile_detail

void VoFile::delete_(const std::string& path) {
  std::error_code ec;
  std::filesystem::remove(path, ec);
}
