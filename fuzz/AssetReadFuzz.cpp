// Fuzzes the start-up check of the configuration assets with arbitrary files in the place of
// GameConfig.json (first byte even) or VoPool.json (odd); every other asset is the game's own.
// The input goes through the same Resources read and checks a start-up makes. A refusal is
// fine; a configuration that passes must keep its own rules and survive a round trip through
// its JSON. Any other outcome, a crash or a sanitizer report is a finding.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/AssetCheck.h"
#include "content/Content.h"
#include "engine/app/Resources.h"
#include "engine/core/Log.h"
#include "match/GameConfig.h"
#include "match/GameConfigOverride.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWhole(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Check(out.good());
}

// A copy of the game's assets folder whose two fuzzed files are its own and the rest links
// to the real ones; removed at exit.
struct Assets {
  std::filesystem::path root;
  std::string gameConfig, voPool;  // the game's own files

  Assets() {
    const std::filesystem::path real = engine::Resources::assetRoot();
    std::string pattern = (std::filesystem::temp_directory_path() / "nockout-fuzz-XXXXXX").string();
    Check(mkdtemp(pattern.data()) != nullptr);
    root = pattern;
    for (const auto& entry : std::filesystem::directory_iterator(real))
      if (entry.path().filename() != "resources")
        std::filesystem::create_directory_symlink(entry.path(), root / entry.path().filename());
    std::filesystem::create_directory(root / "resources");
    for (const auto& entry : std::filesystem::directory_iterator(real / "resources")) {
      const std::string name = entry.path().filename().string();
      if (name == "GameConfig.json" || name == "VoPool.json") continue;
      std::filesystem::create_symlink(std::filesystem::absolute(entry.path()),
                                      root / "resources" / name);
    }
    gameConfig = ReadWhole(real / "resources" / "GameConfig.json");
    voPool = ReadWhole(real / "resources" / "VoPool.json");
    engine::Resources::SetAssetRoot(root);
  }
  ~Assets() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
};

Assets& Setup() {
  static Assets assets = [] {
    engine::Log::SetEchoToStderr(false);
    content::RegisterAll();  // the pools name object templates
    return Assets();
  }();
  return assets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Assets& assets = Setup();
  const bool pool = data[0] % 2 == 1;
  const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
  WriteWhole(assets.root / "resources" / "GameConfig.json", pool ? assets.gameConfig : file);
  WriteWhole(assets.root / "resources" / "VoPool.json", pool ? file : assets.voPool);

  std::unique_ptr<GameConfig> config;
  const std::optional<std::string> problem = app::CheckConfigurationAssets(config);
  if (problem) {
    Check(!problem->empty());
    return 0;
  }
  Check(config != nullptr);
  // What passed keeps its rules, and reads back from the JSON it writes as the same values.
  Check(!ApplyOverrides({}, *config).has_value());
  const nlohmann::ordered_json json = ToJson(*config);
  GameConfig again;
  from_json(nlohmann::json::parse(json.dump()), again);
  Check(ToJson(again) == json);
  return 0;
}
