#pragma once
// The match controller of a match scene: counts the match time into stages and applies each
// stage's rules (loads, computer count, platform speed, obstacles); knows the two teams;
// offers the replay, home and share actions; owns the level-reload event and the game-over
// predicate that everything that moves asks.

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/WorldLocal.h"
#include "fighters/WeaponSelect.h"
#include "foundation/VoSingleton.h"

class Group;

class ConCreate : public VoSingleton<ConCreate> {
 public:
  static std::function<bool()> NeverOver();
  int numberOfWeapons = 1;
  int numberOfComputers = 1;
  int currentStage = 0;
  Group* groupLeft = nullptr;
  Group* groupRight = nullptr;
  engine::GameObject* obstacleTop = nullptr;
  engine::GameObject* obstacleBottom = nullptr;
  bool spawnObstacleTop = false;
  bool spawnObstacleBottom = false;
  bool singePlayer = true;
  std::string homeScene = "Menu";

  // Raised when the level is left or reloaded; handlers run while the old scene still stands.
  inline static engine::WorldLocalEvent<void()> onLevelReload;
  // Asked whether the match stands still; the match's screen replaces it on its first frame,
  // and it answers false again once the match controller is gone.
  inline static engine::WorldLocal<std::function<bool()>> isGameOver{&ConCreate::NeverOver};

  // The platform speed of the current stage.
  float modeSpeed() const;
  // The highest launcher kind a new computer fighter may get at the current stage.
  WeaponSelect weaponAvaiable() const;

  void Reload(const std::string& sceneName);
  void Home();
  void Share();
  // Applies the rules of a new stage; called by the stage clock.
  void OnModeChange();

  float currentTime() const { return currentTime_; }
  // Seconds the match has run, over all stages.
  double matchTime() const { return matchTime_; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void RaiseLevelReload();
  float currentTime_ = 0.f;
  double matchTime_ = 0.0;
};
