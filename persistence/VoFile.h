#pragma once
// Save files, one record per file in the persistent data folder, named "(Type)" + file name +
// the device's file type. Open reads a record, or writes a fresh one at once when there is no
// file, and registers it to be saved whenever the application is paused and when it quits.
//
//   std::shared_ptr<GameData> data = VoFile::Open<GameData>("");
//
// Each read and write runs on its own worker thread while the caller waits. An unreadable
// file is logged and left in place; the caller then gets a fresh record that is not saved.
// Whenever a write replaces a file with other bytes, the file as it was is kept beside it as
// "<file>.bak" (one generation). A record that reads with members the record does not know or
// without some of its fields gets one warning naming that backup.

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/TypeName.h"
#include "foundation/RecordFields.h"
#include "persistence/FileDelegate.h"
#include "persistence/IVoSerializable.h"
#include "persistence/VoDevice.h"
#include "persistence/WorkerStep.h"

template <typename T>
concept SavableRecord = std::derived_from<T, IVoSerializable> && SavedRecord<T>;

namespace vofile_detail {

// Far beyond any record; a larger file is not a save file, so none that large is written.
constexpr std::size_t kMaxFileBytes = 16u << 20;

// The read-or-create step: hands the bytes of the file at `path` to `read`, or writes
// `fresh()` there when there is none. True when the record is now backed by that file.
bool ReadOrCreate(const std::string& path, const std::function<void(std::string_view)>& read,
                  const std::function<std::string()>& fresh);

// The JSON inside a save file's bytes, and its text on `text` when given. Throws NrbfError,
// CryptographyError or nlohmann::json::exception.
nlohmann::json ParseFileBytes(std::string_view fileBytes, std::string* text = nullptr);

// Writes the JSON text that `json()` makes to `path`, replacing the file atomically; false,
// with the reason on `error`, when that fails. The old file is then kept.
bool WriteText(const std::string& path, const std::function<std::string()>& json,
               std::string& error);

// WriteText that logs one warning when it fails.
bool SaveText(const std::string& path, const std::function<std::string()>& json);

// Whether the last write to `path` in this run succeeded; false when there was none.
bool LastWriteSucceeded(const std::string& path);

// The one warning about a record at `path` that read with `differences`; nothing when there
// are none.
void ReportFieldDifferences(const std::string& path, const FieldDifferences& differences);

}  // namespace vofile_detail

class VoFile {
 public:
  template <SavableRecord T>
  requires std::default_initializable<T>
  static std::shared_ptr<T> Open(const std::string& fileName);

  // Writes `file` to its path; false (and one warning logged) when it could not.
  template <SavableRecord T>
  static bool Save(const T& file) {
    return vofile_detail::SaveText(file.path(), [&] { return RecordToJsonText(file); });
  }
  // The same, saying why on `error` instead of logging it.
  template <SavableRecord T>
  static bool Save(const T& file, std::string& error) {
    return vofile_detail::WriteText(
        file.path(), [&] { return RecordToJsonText(file); }, error);
  }

  // Fills `record` from a save file's bytes with the checks Open makes: throws NrbfError,
  // CryptographyError, nlohmann::json::exception or RecordError where Open would find the
  // file unreadable. `text`, when given, gets the JSON text inside.
  template <SavableRecord T>
  static void ReadFileBytes(std::string_view fileBytes, T& record, std::string* text = nullptr) {
    RecordFromJson(vofile_detail::ParseFileBytes(fileBytes, text), record);
  }

  // Deletes the file at `path`, if there is one.
  static void delete_(const std::string& path);

  // The previous generation of the file at `path`: "<path>.bak".
  static std::string BackupPathOf(const std::string& path) { return path + ".bak"; }

  // True when `file` is backed by its file and the last write of it in this run succeeded (at
  // quit: the run's progress is on disk).
  template <SavableRecord T>
  static bool Saved(const T& file) {
    return !file.path().empty() && vofile_detail::LastWriteSucceeded(file.path());
  }

  // While another running program owns the save files (see DataFolderLock), no write is
  // made: Open leaves a missing file missing and Save fails quietly with `reason`. An empty
  // reason allows writes again.
  static void RefuseWrites(std::string reason);
  static bool WritesRefused();

  // "(T)" + fileName + the device's file type.
  template <typename T>
  static std::string FileNameOf(const std::string& fileName) {
    // Appended piece by piece: GCC 12 at -O3 takes `"(" + std::string(...)` for an
    // overlapping copy (-Wrestrict).
    std::string name = "(";
    name += engine::TypeName<T>();
    name += ')';
    name += fileName;
    name += VoDevice::settings().fileType;
    return name;
  }
};

template <SavableRecord T>
requires std::default_initializable<T> std::shared_ptr<T> VoFile::Open(
    const std::string& fileName) {
  // Engine objects and the asset are touched here, on the calling thread, before any worker.
  FileDelegate::Initialize();
  const std::string path = VoDevice::filePath(FileNameOf<T>(fileName));
  auto result = std::make_shared<T>();
  RunWorkerStep([&] {
    const bool backed = vofile_detail::ReadOrCreate(
        path,
        [&](std::string_view bytes) {
          auto read = std::make_shared<T>();
          const nlohmann::json json = vofile_detail::ParseFileBytes(bytes);
          RecordFromJson(json, *read);
          vofile_detail::ReportFieldDifferences(path, CompareFields<T>(json));
          result = std::move(read);
        },
        [&] { return RecordToJsonText(*result); });
    if (!backed) return;
    result->cryption(true);
    result->path(path);
    if (!FileDelegate::Register(path)) return;
    // The handlers keep the record alive for the rest of the run.
    std::shared_ptr<T> record = result;
    FileDelegate::onQuit.Add([record] { RunWorkerStep([&] { Save(*record); }); }, path);
    FileDelegate::onPause.Add(
        [record](bool status) {
          RunWorkerStep([&] {
            if (status) Save(*record);
          });
        },
        path);
  });
  return result;
}
