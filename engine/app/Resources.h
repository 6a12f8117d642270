#pragma once
// Configuration assets by class name: Resources::Load<GameConfig>("GameConfig") reads
// assets/resources/GameConfig.json into a new GameConfig through its from_json.
//
// A missing asset logs an error naming the path and yields nothing; a malformed one logs the
// file with the line and column, or the field, that is wrong, and yields nothing. Never throws.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

class Resources {
 public:
  // The assets folder (holding resources/, fonts/, ...). Taken from NOCKOUT_ASSET_DIR, else
  // assets/ next to the executable, else the source tree's assets/.
  static std::filesystem::path assetRoot();
  static void SetAssetRoot(std::filesystem::path root);  // tests
  static std::filesystem::path PathOf(const std::string& name);

  // The parsed JSON of a resource, or nullopt (logged).
  static std::optional<nlohmann::json> LoadJson(const std::string& name);

  template <typename T>
  static std::unique_ptr<T> Load(const std::string& name);

 private:
  static void ReportFieldError(const std::filesystem::path& path, const std::exception& e);
};

template <typename T>
std::unique_ptr<T> Resources::Load(const std::string& name) {
  std::optional<nlohmann::json> json = LoadJson(name);
  if (!json) return nullptr;
  auto asset = std::make_unique<T>();
  try {
    from_json(*json, *asset);
  } catch (const std::exception& e) {
    ReportFieldError(PathOf(name), e);
    return nullptr;
  }
  return asset;
}

}  // namespace engine
