#include "engine/app/Application.h"

#include <cstdlib>
#include <mutex>
#include <optional>

#include <SDL.h>

#include "engine/core/Log.h"

#ifndef NOCKOUT_VERSION
#define NOCKOUT_VERSION "0.0.0"
#endif

namespace engine {
namespace {
std::mutex g_mutex;
std::optional<std::filesystem::path> g_dataPath;
bool g_headless = true;

constexpr const char* kOrganisation = "Nockout";
constexpr const char* kApplication = "Nockout";

// Where SDL_GetPrefPath puts the folder on a desktop Unix, which it creates on the way; found
// here without creating anything. Empty where the platform decides otherwise.
std::filesystem::path PrefPathWithoutCreating() {
#if defined(__unix__) && !defined(__ANDROID__)
  const char* base = std::getenv("XDG_DATA_HOME");
  std::filesystem::path folder;
  if (base) {
    folder = base;
  } else if (const char* home = std::getenv("HOME")) {
    folder = std::filesystem::path(home) / ".local" / "share";
  } else {
    return {};
  }
  return folder / kOrganisation / kApplication / "";
#else
  return {};
#endif
}

std::filesystem::path FindDataPath() {
  if (const char* env = std::getenv("NOCKOUT_DATA_DIR"); env && *env) return env;
  if (char* pref = SDL_GetPrefPath(kOrganisation, kApplication)) {
    std::filesystem::path path(pref);
    SDL_free(pref);
    return path;
  }
  // No platform folder (no HOME, say): fall back to the working directory, and say so.
  Log::Warning(std::string("No persistent data folder from the platform (") + SDL_GetError() +
               "); using the current directory");
  return std::filesystem::current_path();
}
}  // namespace

std::filesystem::path Application::persistentDataPath() {
  std::lock_guard lock(g_mutex);
  if (!g_dataPath) {
    g_dataPath = FindDataPath();
    std::error_code ec;
    std::filesystem::create_directories(*g_dataPath, ec);
    if (ec)
      Log::Error("Cannot create the data folder " + g_dataPath->string() + ": " + ec.message());
  }
  return *g_dataPath;
}

std::filesystem::path Application::LocatePersistentDataPath() {
  {
    std::lock_guard lock(g_mutex);
    if (g_dataPath) return *g_dataPath;
  }
  if (const char* env = std::getenv("NOCKOUT_DATA_DIR"); env && *env) return env;
  if (std::filesystem::path pref = PrefPathWithoutCreating(); !pref.empty()) return pref;
  return persistentDataPath();
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
  std::lock_guard lock(g_mutex);
  g_dataPath = std::move(path);
}

void Application::OpenURL(const std::string& url) {
  if (isHeadless()) {
    Log::Info("Open URL: " + url);
    return;
  }
  // SDL hands the address to the desktop's opener as one argument; no shell sees it.
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("Cannot open " + url + ": " + SDL_GetError());
}

bool Application::isHeadless() {
  std::lock_guard lock(g_mutex);
  return g_headless;
}

void Application::SetHeadless(bool headless) {
  std::lock_guard lock(g_mutex);
  g_headless = headless;
}

std::string Application::version() {
  return NOCKOUT_VERSION;
}

}  // namespace engine
