#pragma once
// Save files, one record per file in the persistent data folder, named "(Type)" + file name +
// the device's file type. Open reads a record, or writes a fresh one at once when there is no
// file, and registers it to be saved whenever the application is paused and when it quits.
//
//   std::shared_ptr<GameData> data = VoFile::Open<GameData>("");
//
// Each read and write runs on its own worker thread while the caller waits. An unreadable
// file is logged and left in place; the caller then gets a fresh record that is not saved.

#include <concepts>
#include <functional>
#include <memory>
#include <string>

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

// The read-or-create step: reads the file at `path` through `read`, or writes `fresh()` there
// when there is none. True when the record is now backed by that file.
bool ReadOrCreate(const std::string& path, const std::function<void(const nlohmann::json&)>& read,
                  const std::function<std::string()>& fresh);

// Writes the JSON text that `json()` makes to `path`, replacing the file atomically; logs one
// warning and keeps the old file when that fails.
bool SaveText(const std::string& path, const std::function<std::string()>& json);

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

  // Deletes the file at `path`, if there is one.
  static void delete_(const std::string& path);

  // "(T)" + fileName + the device's file type.
  template <typename T>
  static std::string FileNameOf(const std::string& fileName) {
    return "(" + std::string(engine::TypeName<T>()) + ")" + fileName +
           VoDevice::settings().fileType;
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
        [&](const nlohmann::json& j) {
          auto read = std::make_shared<T>();
          RecordFromJson(j, *read);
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
