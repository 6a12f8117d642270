#pragma once
// Services of the platform the game runs on: the persistent data folder, opening a URL,
// whether a window exists.

#include <filesystem>
#include <string>

namespace engine {

class Application {
 public:
  // The per-user folder the platform keeps between runs (SDL_GetPrefPath), or the folder
  // named by NOCKOUT_DATA_DIR when that is set. Created when missing.
  static std::filesystem::path persistentDataPath();
  // The same folder, found without creating it (tools that only read leave no trace). Where
  // the platform can only name it by creating it, it is created.
  static std::filesystem::path LocatePersistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);  // tests

  // Opens `url` in the user's browser; headless runs only log it.
  static void OpenURL(const std::string& url);

  static bool isHeadless();
  static void SetHeadless(bool headless);

  static std::string version();
};

}  // namespace engine
