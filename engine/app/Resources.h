#pragma once
// Configuration assets by class name: Resources::Load<GameConfig>("GameConfig") reads
// assets/resources/GameConfig.json into a new GameConfig through its from_json.
//
// An asset is read as the save is: only a regular file of at most kMaxAssetBytes, opened
// without waiting on a pipe. A missing asset logs an error naming the path and yields nothing;
// an unreadable one says why (a folder or a pipe in its place, no permission, too large); a
// malformed one logs the file with the line and column, or the field, that is wrong, and
// yields nothing. Never throws, whatever the reader throws. TryLoad reports the same instead
// of logging it, for callers that decide themselves what to say and how often.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

// Why an asset could not be had.
struct AssetError {
  std::filesystem::path path;
  std::string problem;    // "not found", "is a folder, not a file", "game.x must be ..."
  std::string logLine;    // the line Load writes to the log
  bool notFound = false;  // no file at all (rather than one that cannot be read or parsed)

  // "<path>: <problem>", one line.
  std::string Describe() const { return path.string() + ": " + problem; }
};

class Resources {
 public:
  // Far beyond any configuration asset; a larger file is not one.
  static constexpr std::size_t kMaxAssetBytes = 4u << 20;

  // The assets folder (holding resources/, fonts/, ...). Taken from NOCKOUT_ASSET_DIR, else
  // assets/ next to the executable, else ../share/nockout/assets from it (an installed game),
  // else the source tree's assets/.
  static std::filesystem::path assetRoot();
  static void SetAssetRoot(std::filesystem::path root);  // tests
  static void ResetAssetRoot();                          // tests: back to the search above
  static std::filesystem::path PathOf(const std::string& name);

  // The parsed JSON of a resource, or nullopt (logged).
  static std::optional<nlohmann::json> LoadJson(const std::string& name);
  // The same without logging: on failure `error` says why.
  static std::optional<nlohmann::json> TryLoadJson(const std::string& name, AssetError& error);

  template <typename T>
  static std::unique_ptr<T> Load(const std::string& name);
  template <typename T>
  static std::unique_ptr<T> TryLoad(const std::string& name, AssetError& error);

 private:
  static AssetError FieldError(const std::string& name, const std::exception& e);
};

template <typename T>
std::unique_ptr<T> Resources::TryLoad(const std::string& name, AssetError& error) {
  std::optional<nlohmann::json> json = TryLoadJson(name, error);
  if (!json) return nullptr;
  auto asset = std::make_unique<T>();
  try {
    from_json(*json, *asset);
  } catch (const std::exception& e) {
    error = FieldError(name, e);
    return nullptr;
  } catch (...) {
    error = FieldError(name, std::runtime_error("its reader failed"));
    return nullptr;
  }
  return asset;
}

template <typename T>
std::unique_ptr<T> Resources::Load(const std::string& name) {
  AssetError error;
  std::unique_ptr<T> asset = TryLoad<T>(name, error);
  if (!asset) Log::Error(error.logLine);
  return asset;
}

}  // namespace engine
