// Fuzzes the --set overrides and the command line they come on. The input is lines: with an
// even first byte, each line is one "PATH=VALUE" override applied to the game's configuration;
// with an odd one, each line is one argument of the command line. Refusals are fine; beyond
// that, an override list either changes nothing (refused) or leaves a configuration that keeps
// its rules and that the same list makes again; a command line that parses holds only overrides
// with a path. Any other outcome, a crash or a sanitizer report is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "engine/app/Resources.h"
#include "engine/core/Log.h"
#include "match/GameConfig.h"
#include "match/GameConfigOverride.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

constexpr std::size_t kMaxLines = 64;

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty() && lines.size() < kMaxLines) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

const GameConfig& Authored() {
  static const std::unique_ptr<GameConfig> config = [] {
    engine::Log::SetEchoToStderr(false);
    std::unique_ptr<GameConfig> loaded = engine::Resources::Load<GameConfig>("GameConfig");
    Check(loaded != nullptr);
    return loaded;
  }();
  return *config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::vector<std::string> lines =
      Lines(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  if (data[0] % 2 == 1) {
    const app::ParseResult parsed = app::ParseCommandLine(lines);
    Check(parsed.commandLine.has_value() != !parsed.error.empty());
    if (parsed.commandLine)
      for (const std::string& setting : parsed.commandLine->settings)
        Check(GameConfigOverride::Parse(setting).has_value());
    return 0;
  }
  const GameConfig& authored = Authored();
  const nlohmann::ordered_json before = ToJson(authored);
  GameConfig config(authored);
  if (ApplyOverrides(lines, config)) {
    Check(ToJson(config) == before);  // a refusal leaves the configuration as it was
    return 0;
  }
  Check(!ApplyOverrides({}, config).has_value());
  GameConfig again(authored);
  Check(!ApplyOverrides(lines, again).has_value());
  Check(ToJson(again) == ToJson(config));
  return 0;
}
