#include "engine/app/Resources.h"

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>

#include <SDL.h>

namespace engine {
namespace {

std::mutex g_mutex;
std::optional<std::filesystem::path> g_root;

std::filesystem::path FindRoot() {
  if (const char* env = std::getenv("NOCKOUT_ASSET_DIR"); env && *env) return env;
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path beside = std::filesystem::path(base) / "assets";
    SDL_free(base);
    std::error_code ec;
    if (std::filesystem::is_directory(beside / "resources", ec)) return beside;
  }
  return NOCKOUT_SOURCE_ASSET_DIR;
}

// Line and column (1-based) of a byte offset in `text`.
std::pair<size_t, size_t> LineAndColumn(const std::string& text, size_t offset) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

}  // namespace

std::filesystem::path Resources::assetRoot() {
  std::lock_guard lock(g_mutex);
  if (!g_root) g_root = FindRoot();
  return *g_root;
}

void Resources::SetAssetRoot(std::filesystem::path root) {
  std::lock_guard lock(g_mutex);
  g_root = std::move(root);
}

std::filesystem::path Resources::PathOf(const std::string& name) {
  return assetRoot() / "resources" / (name + ".json");
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& name) {
  std::filesystem::path path = PathOf(name);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("Asset not found: " + path.string());
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    auto [line, column] = LineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1);
    Log::Error("Malformed asset " + path.string() + " at line " + std::to_string(line) +
               ", column " + std::to_string(column) + ": " + e.what());
    return std::nullopt;
  }
}

void Resources::ReportFieldError(const std::filesystem::path& path, const std::exception& e) {
  Log::Error("Malformed asset " + path.string() + ": " + e.what());
}

}  // namespace engine
