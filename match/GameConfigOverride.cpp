#include "match/GameConfigOverride.h"

#include <nlohmann/json.hpp>

#include "match/GameConfig.h"
#include "match/GameConfigRules.h"
#include "match/GameConfigTraits.h"

std::optional<GameConfigOverride> GameConfigOverride::Parse(const std::string& text) {
  auto eq = text.find('=');
  if (eq == std::string::npos || eq == 0) return std::nullopt;
  return GameConfigOverride{text.substr(0, eq), text.substr(eq + 1)};
}

namespace {

// The override's text as JSON: the text itself for a text field, else the JSON it spells.
// Text that is no JSON at all goes in as a string, so the file's reader judges every value
// and words every refusal the same way for the file and the command line.
template <typename Member>
nlohmann::json ValueOf(const std::string& text) {
  if constexpr (std::is_same_v<Member, std::string>) {
    return nlohmann::json(text);
  } else {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return nlohmann::json(text);
    return parsed;
  }
}

// Reads `text` into the field that `path` names, as the file's reader reads that field; throws
// RecordError when the path names no field or the value is not one of the field's kind.
void SetField(GameConfig& config, const std::string& path, const std::string& text) {
  const size_t dot = path.find('.');
  const std::string_view recordKey = std::string_view(path).substr(0, dot);
  const std::string_view fieldKey =
      dot == std::string::npos ? std::string_view() : std::string_view(path).substr(dot + 1);
  bool recordFound = false, fieldFound = false;
  config_rules::ForEachRecord(config, [&](std::string_view key, auto& record) {
    if (key != recordKey) return;
    recordFound = true;
    using Record = std::remove_cvref_t<decltype(record)>;
    config_rules::ForEachField<Record>([&](const auto& field) {
      if (dot == std::string::npos || field.name != fieldKey) return;
      fieldFound = true;
      auto& value = record.*(field.member);
      using Member = std::remove_cvref_t<decltype(value)>;
      record_detail::Read(ValueOf<Member>(text), value, path, RecordReading::Strict);
    });
  });
  if (recordFound && dot == std::string::npos)
    throw RecordError("", "'" + path + "' is a section; name one of its fields");
  if (!fieldFound) throw RecordError("", "unknown setting '" + path + "'");
}

}  // namespace

std::optional<std::string> GameConfigOverride::ApplyTo(GameConfig& config) const {
  GameConfig trial = config;  // a scratch copy first, so a refusal leaves `config` as it was
  try {
    SetField(trial, path, value);
    CheckGameConfigRules(trial);
  } catch (const RecordError& e) {
    // A rule between two fields may name the other one.
    return e.path() == path ? e.rule() : std::string(e.what());
  }
  config = std::move(trial);
  return std::nullopt;
}
