#include "match/GameConfigOverride.h"

#include <nlohmann/json.hpp>

#include "match/GameConfig.h"

std::optional<GameConfigOverride> GameConfigOverride::Parse(const std::string& text) {
  auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0) return std::nullopt;
  return GameConfigOverride{text.substr(0, eq), text.substr(eq + 1)};
}

namespace {

// The override's text as JSON: the text itself for a text field, else the JSON it spells.
// Text that is no JSON at all goes in as a string, so the file's reader judges every value
// and words every refusal the same way for the file and the command line.
nlohmann::ordered_json Convert(const nlohmann::ordered_json& current, const std::string& text) {
  if (current.is_string()) return nlohmann::ordered_json(text);
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return nlohmann::ordered_json(text);
  return parsed;
}

}  // namespace

std::optional<std::string> GameConfigOverride::ApplyTo(GameConfig& config) const {
  nlohmann::ordered_json doc = ToJson(config);
  nlohmann::ordered_json* node = &doc;
  size_t start = 0;
  while (true) {
    size_t dot = path.find('.', start);
    std::string key =
        path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (!node->is_object() || !node->contains(key)) return "unknown setting '" + path + "'";
    node = &(*node)[key];
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  if (node->is_object()) return "'" + path + "' is a section; name one of its fields";
  *node = Convert(*node, value);
  try {
    const nlohmann::json patched = nlohmann::json::parse(doc.dump());
    GameConfig trial;  // read into a scratch copy first, so a refusal leaves `config` as it was
    from_json(patched, trial);
    from_json(patched, config);
  } catch (const RecordError& e) {
    // A rule between two fields may name the other one.
    return e.path() == path ? e.rule() : std::string(e.what());
  } catch (const std::exception& e) {
    return e.what();
  }
  return std::nullopt;
}
