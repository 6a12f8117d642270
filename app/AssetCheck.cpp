#include "app/AssetCheck.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/app/Resources.h"
#include "engine/render/Material.h"
#include "engine/scene/Template.h"
#include "foundation/RecordFields.h"
#include "match/GameConfig.h"
#include "monetization/VoAdMob.h"
#include "monetization/VoMonetization.h"
#include "persistence/VoDevice.h"
#include "services/VoAudio.h"
#include "services/VoPool.h"

namespace app {
namespace {

using Problem = std::optional<std::string>;

// The pools the game asks for by a fixed key; a request for an undeclared key finds nothing.
constexpr const char* kRequestedPools[] = {
    "HumanGroup", "ComputerGroup", "Arrow",      "Tenis",       "Generade",
    "Blood",      "HeadShot",      "Death",      "PickUp",      "Explosion",
    "Bomb",       "SmallCoin",     "MediumCoin", "LargeCoin",   "PArrow",
    "PShield",    "Ice",           "PEffect",    "PSuperArrow", "SArrowExplosion"};

// Loads the asset T into `asset` and checks it.
template <typename T, typename Check>
Problem LoadChecked(std::unique_ptr<T>& asset, Check&& check) {
  const std::string name = T::resourceName();
  engine::AssetError error;
  try {
    asset = engine::Resources::TryLoad<T>(name, error);
  } catch (const nlohmann::json::exception& e) {
    // What the reader throws past the loader (a number beyond JSON's range, 1e400) is the
    // same one line as any other fault of the file.
    return engine::Resources::PathOf(name).string() +
           ": malformed JSON: " + record_detail::PlainMessage(e);
  } catch (const std::exception& e) {
    return engine::Resources::PathOf(name).string() + ": cannot be read: " + e.what();
  }
  if (!asset) return error.Describe();
  if (Problem problem = check(*asset))
    return engine::Resources::PathOf(name).string() + ": " + *problem;
  return std::nullopt;
}

template <typename T, typename Check>
Problem CheckAsset(Check&& check) {
  std::unique_ptr<T> asset;
  return LoadChecked(asset, std::forward<Check>(check));
}

// Every material file there is: the game asks for them by name throughout play, when a
// broken one could only be drawn white.
Problem CheckMaterials() {
  const std::filesystem::path folder = engine::Resources::assetRoot() / "resources" / "materials";
  std::error_code ec;
  if (!std::filesystem::exists(folder, ec)) return std::nullopt;  // every material drawn white
  std::vector<std::string> names;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
  if (ec) return folder.string() + ": cannot be listed: " + ec.message();
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    engine::AssetError error;
    std::unique_ptr<engine::Material> material =
        engine::Resources::TryLoad<engine::Material>("materials/" + name, error);
    if (!material) return error.Describe();
  }
  return std::nullopt;
}

Problem CheckPools(const VoPool& pool) {
  std::set<std::string, std::less<>> keys;
  for (size_t i = 0; i < pool.initData.size(); ++i) {
    const PoolData& data = pool.initData[i];
    const std::string at = "initData[" + std::to_string(i) + "]";
    if (data.key.empty()) return at + ".key must not be empty";
    if (!keys.insert(data.key).second)
      return at + ".key declares the pool '" + data.key + "' a second time";
    if (data.poolAmount < 0) return at + ".poolAmount must be at least 0 (a number of copies)";
    if (!engine::TemplateRegistry::Find(data.source.name))
      return at + ".source names no object template ('" + data.source.name + "')";
  }
  for (const char* key : kRequestedPools)
    if (!keys.contains(key))
      return std::string("declares no pool '") + key + "' (the game asks for it)";
  return std::nullopt;
}

Problem CheckAudio(const VoAudio& audio) {
  // Nothing starts the music: the template has to start by itself and loop.
  if (!audio.bgm.clip) return "bgm.clip must name the music's clip";
  if (!audio.bgm.playOnAwake) return "bgm.playOnAwake must be true (nothing else starts the music)";
  if (!audio.bgm.loop) return "bgm.loop must be true (nothing restarts the music)";
  return std::nullopt;
}

Problem CheckDevice(const VoDevice& device) {
  // The suffix ends a file name in the data folder; a separator would lead out of it.
  if (device.fileType.find_first_of("/\\") != std::string::npos)
    return "fileType must be a file-name suffix, without '/' or '\\'";
  return std::nullopt;
}

Problem CheckAdMob(const VoAdMob& ads) {
  const std::pair<const char*, const std::string*> units[] = {{"bannerTop", &ads.bannerTop},
                                                              {"bannerBottom", &ads.bannerBottom},
                                                              {"interstitial", &ads.interstitial},
                                                              {"rewardVideo", &ads.rewardVideo}};
  for (const auto& [field, unit] : units)
    if (!VoAdMob::Validate(*unit))
      return std::string(field) + " must be an ad unit identifier (\"ca-app-pub-...\", " +
             std::to_string(VoAdMob::adUnitIdLength) + " characters)";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckConfigurationAssets(std::unique_ptr<GameConfig>& config) {
  // GameConfig's and VoMonetization's readers check all they hold.
  const auto readerSuffices = [](const auto&) -> Problem { return std::nullopt; };
  if (Problem p = LoadChecked(config, readerSuffices)) return p;
  if (Problem p = CheckAsset<VoPool>(CheckPools)) return p;
  if (Problem p = CheckAsset<VoAudio>(CheckAudio)) return p;
  if (Problem p = CheckAsset<VoDevice>(CheckDevice)) return p;
  if (Problem p = CheckAsset<VoMonetization>(readerSuffices)) return p;
  if (Problem p = CheckAsset<VoAdMob>(CheckAdMob)) return p;
  return CheckMaterials();
}

}  // namespace app
