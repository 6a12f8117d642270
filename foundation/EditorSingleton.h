#pragma once
// The configuration asset: loaded from assets/resources/<class name>.json on the first read
// of `instance()` and kept for the run; `Init()` runs its one-time initialisation.
//
//   class GameConfig : public EditorSingleton<GameConfig> { ... };
//   void from_json(const nlohmann::json&, GameConfig&);   // how its file reads

#include <memory>
#include <string>
#include <utility>

#include "engine/app/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/core/WorldLocal.h"
#include "foundation/VoSingleton.h"
#include "foundation/VoString.h"

template <typename T>
class EditorSingleton : public VoSingleton<> {
 public:
  // Per world: each world loads the asset anew and runs Init once.
  inline static engine::WorldLocal<bool> IsInitialized;

  // The simple class name of T, which is also the asset's name.
  static std::string resourceName() { return std::string(engine::TypeName<T>()); }

  // The asset, loading it on first use; nullptr when it is missing or malformed, in which case
  // the next read tries again. The error is logged once, not on every read that retries.
  static T* instance() {
    std::unique_ptr<T>& asset = _instance.get();
    if (asset) return asset.get();
    engine::AssetError error;
    asset = engine::Resources::TryLoad<T>(resourceName(), error);
    if (!asset && error.logLine != *reportedError_) {
      engine::Log::Error(error.logLine);
      *reportedError_ = error.logLine;
    }
    return asset.get();
  }

  // Makes `asset` this world's instance, as if it had been loaded: for a caller that has read
  // (and perhaps adjusted) the asset already, so that its file is not read again.
  static T* Adopt(std::unique_ptr<T> asset) {
    std::unique_ptr<T>& slot = _instance.get();
    slot = std::move(asset);
    return slot.get();
  }

  static void Init() {
    if (*IsInitialized) return;
    *IsInitialized = true;  // first, so a re-entrant call returns at once
    if (T* asset = instance()) asset->OnInitialized();
  }

  // Logs "<name> Initialized" in blue; overrides call this first.
  void OnInitialized() override {
    engine::Log::Info(VoString::color(VoString::format("{0} Initialized", resourceName()),
                                      engine::Color::Blue()));
  }

 private:
  inline static engine::WorldLocal<std::unique_ptr<T>> _instance;
  inline static engine::WorldLocal<std::string> reportedError_;  // the last load error logged
};
