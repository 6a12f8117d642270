#pragma once
// The configuration asset of the save-file layer: the suffix of every save file, and the rule
// that puts save files directly in the application's persistent data folder.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/TypeName.h"
#include "foundation/EditorSingleton.h"

class VoDevice : public EditorSingleton<VoDevice> {
 public:
  // Kept for the asset's authors; the path rule does not use it on the device.
  std::string fileDirectory = "/Vo/File/Files";
  std::string fileType = ".vo";

  // The persistent data folder joined with `fileName`.
  static std::string filePath(const std::string& fileName);
  // The persistent data folder, whatever `directory` is.
  static std::string path(const std::string& directory);
  // The file that VoFile::Open<T>("") uses: "(T)" followed by the file type.
  template <typename T>
  static std::string filePath() {
    // Appended piece by piece: GCC 12 at -O3 takes `"(" + std::string(...)` for an
    // overlapping copy (-Wrestrict).
    std::string name = "(";
    name += engine::TypeName<T>();
    name += ')';
    name += settings().fileType;
    return filePath(name);
  }

  // The asset, or the values on creation when none is authored. Main thread only.
  static const VoDevice& settings();
};

// Reads the authored values; a missing member keeps its value on creation.
void from_json(const nlohmann::json& j, VoDevice& device);
