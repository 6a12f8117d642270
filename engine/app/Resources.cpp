#include "engine/app/Resources.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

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

std::string Lowercased(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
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

// The whole file, or false with the system's reason (permission denied, ...).
bool ReadWhole(const std::filesystem::path& path, std::string& text, std::string& reason) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    reason = errno ? Lowercased(std::strerror(errno)) : std::string();
    return false;
  }
  char buffer[8192];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  const bool failed = std::ferror(file) != 0;
  const int error = errno;
  std::fclose(file);
  if (failed) {
    reason = error ? Lowercased(std::strerror(error)) : std::string();
    return false;
  }
  return true;
}

// The parser's message without its "[json.exception.parse_error.101] parse error at ...: ";
// the line and column are given by the caller, counted in the file's own lines.
std::string ParseErrorText(const nlohmann::json::parse_error& e) {
  std::string text = e.what();
  if (size_t colon = text.find(": "); colon != std::string::npos) text.erase(0, colon + 2);
  return text;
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

void Resources::ResetAssetRoot() {
  std::lock_guard lock(g_mutex);
  g_root.reset();
}

std::filesystem::path Resources::PathOf(const std::string& name) {
  return assetRoot() / "resources" / (name + ".json");
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& name) {
  AssetError error;
  std::optional<nlohmann::json> json = TryLoadJson(name, error);
  if (!json) Log::Error(error.logLine);
  return json;
}

std::optional<nlohmann::json> Resources::TryLoadJson(const std::string& name, AssetError& error) {
  const std::filesystem::path path = PathOf(name);
  error = AssetError{path, {}, {}};
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (status.type() == std::filesystem::file_type::not_found) {
    error.problem = "not found";
    error.notFound = true;
    error.logLine = "Asset not found: " + path.string();
    return std::nullopt;
  }
  std::string reason;
  if (std::filesystem::is_directory(status)) reason = "is a folder, not a file";
  std::string text;
  if (reason.empty() && !ReadWhole(path, text, reason) && reason.empty()) reason = "unreadable";
  if (!reason.empty()) {
    error.problem = reason;
    error.logLine = "Cannot read asset " + path.string() + ": " + reason;
    return std::nullopt;
  }
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    error.problem = "is empty";
    error.logLine = "Malformed asset " + path.string() + ": the file is empty";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    auto [line, column] = LineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1);
    const std::string where =
        "at line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
    const std::string what = ParseErrorText(e);
    error.problem = "malformed JSON " + where + what;
    error.logLine = "Malformed asset " + path.string() + " " + where + what;
    return std::nullopt;
  }
}

AssetError Resources::FieldError(const std::string& name, const std::exception& e) {
  const std::filesystem::path path = PathOf(name);
  std::string problem = e.what();
  if (problem.rfind("[json.exception.", 0) == 0)
    if (size_t end = problem.find("] "); end != std::string::npos) problem.erase(0, end + 2);
  return AssetError{path, problem, "Malformed asset " + path.string() + ": " + problem};
}

}  // namespace engine
