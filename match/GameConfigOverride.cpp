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
// and words every refusal the same way for the file and the command line. A number beyond
// what JSON holds (1e400), which no file can hold either, is named as out of range where the
// field takes a whole number or a list.
template <typename Member>
nlohmann::json ValueOf(const std::string& text, const std::string& path) {
  if constexpr (std::is_same_v<Member, std::string>) {
    return nlohmann::json(text);
  } else {
    try {
      return nlohmann::json::parse(text);
    } catch (const nlohmann::json::out_of_range&) {
      if constexpr (record_detail::IsVector<Member>::value)
        throw RecordError(path, "holds a number out of range (a JSON number is at most 1.8e308)");
      else if constexpr (std::is_integral_v<Member> && !std::is_same_v<Member, bool>)
        throw RecordError(path, record_detail::IntegerRangeRule<Member>());
    } catch (const nlohmann::json::parse_error&) {
    }
    return nlohmann::json(text);
  }
}

// Reads `text` into the field that `path` names, as the file's reader reads that field; throws
// RecordError when the path names no field or the value is not one of the field's kind. The
// rules that relate fields are left to the caller, once every override is in.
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
      field.Read(ValueOf<Member>(text, path), value, path, RecordReading::Strict);
    });
  });
  if (recordFound && dot == std::string::npos)
    throw RecordError("", "'" + path + "' is a section; name one of its fields");
  if (!fieldFound) throw RecordError("", "unknown setting '" + path + "'");
}

struct Refusal {
  size_t index;        // of the override it is laid to
  std::string reason;  // the rule, prefixed by the field it names when that is another one
};

// The override a rule's refusal is laid to: the one that set the refused field, else one the
// rule names, else the last.
size_t Culprit(const std::vector<GameConfigOverride>& overrides, const RecordError& e) {
  for (size_t i = overrides.size(); i-- > 0;)
    if (overrides[i].path == e.path()) return i;
  for (size_t i = overrides.size(); i-- > 0;)
    if (e.rule().find(overrides[i].path) != std::string::npos) return i;
  return overrides.size() - 1;
}

std::string Reason(const GameConfigOverride& blamed, const RecordError& e) {
  return e.path() == blamed.path ? e.rule() : std::string(e.what());
}

// Sets every override on a scratch copy, then checks the rules once; `config` takes the copy
// only when nothing is refused.
std::optional<Refusal> Apply(const std::vector<GameConfigOverride>& overrides, GameConfig& config) {
  if (overrides.empty()) return std::nullopt;
  GameConfig trial = config;
  for (size_t i = 0; i < overrides.size(); ++i) {
    try {
      SetField(trial, overrides[i].path, overrides[i].value);
    } catch (const RecordError& e) {
      return Refusal{i, Reason(overrides[i], e)};
    }
  }
  try {
    CheckGameConfigRules(trial);
  } catch (const RecordError& e) {
    const size_t i = Culprit(overrides, e);
    return Refusal{i, Reason(overrides[i], e)};
  }
  config = std::move(trial);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> GameConfigOverride::ApplyTo(GameConfig& config) const {
  if (std::optional<Refusal> refusal = Apply({*this}, config)) return refusal->reason;
  return std::nullopt;
}

std::optional<std::string> ApplyOverrides(const std::vector<std::string>& settings,
                                          GameConfig& config) {
  std::vector<GameConfigOverride> overrides;
  for (const std::string& text : settings) {
    std::optional<GameConfigOverride> setting = GameConfigOverride::Parse(text);
    if (!setting) return text + ": is not PATH=VALUE";
    overrides.push_back(std::move(*setting));
  }
  if (std::optional<Refusal> refusal = Apply(overrides, config))
    return settings[refusal->index] + ": " + refusal->reason;
  return std::nullopt;
}
