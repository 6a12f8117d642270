#include "match/GameConfigOverride.h"

#include <nlohmann/json.hpp>

#include "match/GameConfig.h"

std::optional<GameConfigOverride> GameConfigOverride::Parse(const std::string& text) {
  auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0) return std::nullopt;
  return GameConfigOverride{text.substr(0, eq), text.substr(eq + 1)};
}

namespace {

// The override's text as a value of the kind that `current` holds, or nullopt.
std::optional<nlohmann::ordered_json> Convert(const nlohmann::ordered_json& current,
                                              const std::string& text) {
  if (current.is_string()) return nlohmann::ordered_json(text);
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  if (current.is_boolean()) return parsed.is_boolean() ? std::optional(parsed) : std::nullopt;
  if (current.is_number_integer()) {
    if (parsed.is_number_integer()) return parsed;
    return std::nullopt;
  }
  if (current.is_number_float()) {
    if (!parsed.is_number()) return std::nullopt;
    return nlohmann::ordered_json(parsed.get<double>());
  }
  if (current.is_array()) return parsed.is_array() ? std::optional(parsed) : std::nullopt;
  return std::nullopt;
}

const char* KindOf(const nlohmann::ordered_json& j) {
  if (j.is_string()) return "a text";
  if (j.is_boolean()) return "true or false";
  if (j.is_number_integer()) return "a whole number";
  if (j.is_number_float()) return "a number";
  if (j.is_array()) return "a JSON list";
  return "a section, not a field";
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
  std::optional<nlohmann::ordered_json> converted = Convert(*node, value);
  if (!converted) return "'" + path + "' expects " + KindOf(*node) + ", not '" + value + "'";
  *node = std::move(*converted);
  try {
    const nlohmann::json patched = nlohmann::json::parse(doc.dump());
    GameConfig trial;  // read into a scratch copy first, so a refusal leaves `config` as it was
    from_json(patched, trial);
    from_json(patched, config);
  } catch (const std::exception& e) {
    return "'" + path + "' cannot take '" + value + "': " + e.what();
  }
  return std::nullopt;
}
