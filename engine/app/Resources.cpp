/*
 * Finds the assets folder and turns an asset's name into parsed JSON, or into an exact account of
 * why there is none. A name becomes a path under the root, the bytes come through
 * AtomicFile::Read, blank text is turned away, and the rest goes to the parser. Each failure fills
 * an AssetError with a short problem and a full log line, so the logging and the silent loaders
 * report the same facts. The root is shared state, searched for on first use and kept behind a
 * mutex.
 */
#include "engine/app/Resources.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include <SDL.h>

#include "engine/app/AtomicFile.h"

namespace engine {
namespace {

std::mutex g_mutex;
// Empty until first asked for, then kept: a later change to the environment variable goes
// unnoticed until ResetAssetRoot.
std::optional<std::filesystem::path> g_root;

std::filesystem::path FindRoot() {
  // An empty variable counts as unset. A set one is taken without checking that the folder exists,
  // so a wrong value shows up as assets not found.
  if (const char* env = std::getenv("NOCKOUT_ASSET_DIR"); env && *env) return env;
  if (char* base = SDL_GetBasePath()) {
    const std::filesystem::path folder(base);
    // SDL hands over ownership of the string; the path holds its own copy by now.
    SDL_free(base);
    // Beside the executable (a copied build), or where an install puts them (bin/ beside
    // share/).
    for (const std::filesystem::path& candidate :
         {folder / "assets", folder / ".." / "share" / "nockout" / "assets"}) {
      std::error_code ec;
      // Looking for resources/ inside keeps an unrelated assets folder from being chosen, and a
      // lookup error just counts as no.
      if (std::filesystem::is_directory(candidate / "resources", ec))
        return candidate.lexically_normal();
    }
  }
  return NOCKOUT_SOURCE_ASSET_DIR;
}

std::string Lowercased(std::string text) {
  // The cast matters because tolower is undefined for a negative char.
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

// Byte offset just past where the parser gave up on `text`, for the failures (a number beyond
// a double) whose exception carries no position.
std::size_t FailurePosition(const std::string& text) {
  // Accepts every value and stores nothing, so the parser runs on until the same failure and hands
  // its position to parse_error.
  struct Locator : nlohmann::json_sax<nlohmann::json> {
    std::size_t position = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string&,
                     const nlohmann::detail::exception&) override {
      position = at;
      return false;
    }
  } locator;
  nlohmann::json::sax_parse(text, &locator);
  return locator.position;
}

// The message of a JSON library exception without its "[json.exception.out_of_range.406] ".
std::string PlainJsonMessage(const std::exception& e) {
  std::string text = e.what();
  if (text.rfind("[json.exception.", 0) == 0)
    if (size_t end = text.find("] "); end != std::string::npos) text.erase(0, end + 2);
  return text;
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
  // The search runs under the lock, so threads asking at once share one result.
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
  // The extension is appended, not substituted, so a name with a dot in it keeps its whole text.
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
  // Clears what an earlier call left, notFound included, so one AssetError can be reused.
  error = AssetError{path, {}, {}};
  auto cannotRead = [&](std::string reason) {
    error.problem = std::move(reason);
    error.logLine = "Cannot read asset " + path.string() + ": " + error.problem;
    return std::nullopt;
  };
  auto malformed = [&](const std::string& text, std::size_t offset, const std::string& what) {
    auto [line, column] = LineAndColumn(text, offset);
    const std::string where =
        "at line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
    error.problem = "malformed JSON " + where + what;
    error.logLine = "Malformed asset " + path.string() + " " + where + what;
    return std::nullopt;
  };
  std::string text;
  std::string reason;
  int systemError = 0;
  // As the save is read: a regular file of a sane size, opened without waiting on a pipe.
  switch (AtomicFile::Read(path, text, kMaxAssetBytes, reason, &systemError)) {
    case AtomicFile::ReadStatus::Ok:
      break;
    case AtomicFile::ReadStatus::Missing:
      error.problem = "not found";
      error.notFound = true;
      error.logLine = "Asset not found: " + path.string();
      return std::nullopt;
    case AtomicFile::ReadStatus::TooLarge:
      return cannotRead("is larger than " + std::to_string(kMaxAssetBytes >> 20) +
                        " MiB, the most an asset may hold");
    case AtomicFile::ReadStatus::Failed: {
      std::error_code ec;
      // Read gives 0 as the system error for a folder and for a pipe alike, so the folder is told
      // apart here, before that number is consulted.
      if (std::filesystem::is_directory(path, ec)) return cannotRead("is a folder, not a file");
      if (systemError != 0) return cannotRead(Lowercased(std::strerror(systemError)));
      return cannotRead("is not a regular file");
    }
  }
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    error.problem = "is empty";
    error.logLine = "Malformed asset " + path.string() + ": the file is empty";
    return std::nullopt;
  }
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser counts bytes from 1, so byte 5 is offset 4. Zero is kept as it is, since
    // subtracting would wrap around.
    return malformed(text, e.byte == 0 ? 0 : e.byte - 1, ParseErrorText(e));
  } catch (const nlohmann::json::exception& e) {
    // A number beyond a double (1e400) stops the parser with a range error instead.
    const std::size_t at = FailurePosition(text);
    return malformed(text, at == 0 ? 0 : at - 1, PlainJsonMessage(e));
  } catch (const std::exception& e) {
    return cannotRead(e.what());
  }
}

// For JSON that parsed but that the asset's reader rejected: parsed values carry no position, so
// the message names the file and no line.
AssetError Resources::FieldError(const std::string& name, const std::exception& e) {
  const std::filesystem::path path = PathOf(name);
  const std::string problem = PlainJsonMessage(e);
  return AssetError{path, problem, "Malformed asset " + path.string() + ": " + problem};
}

}  // namespace engine
