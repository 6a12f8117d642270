/*
 * Drives a match through its stages and applies what each new stage brings. Each update adds the
 * frame time to a match clock and a stage clock; when the stage clock reaches modeDuration,
 * currentStage goes up by one and OnModeChange runs for it. modeSpeed and weaponAvaiable store
 * nothing and work from currentStage at the call. Reload and Home both ask for a scene first and
 * then raise the level-reload event.
 */
#include "match/ConCreate.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "match/GameConfig.h"
#include "monetization/VoMonetization.h"
#include "monetization/VoNative.h"
#include "services/VoPool.h"

// The slow and medium speeds hold for one stage each, the fast one from its stage on. With these
// at 2, 4 and 6, stage 4 gives groundNormalSpeed, stage 7 groundFastSpeed, and stages 0, 1, 3 and
// 5 give 0.
float ConCreate::modeSpeed() const {
  const GameConfig::Game& game = GameConfig::instance()->game;
  const int s = currentStage;
  if (s == game.slowSpeedStage) return game.groundSlowSpeed;
  if (s == game.mediumSpeedStage) return game.groundNormalSpeed;
  if (s >= game.fastSpeedStage) return game.groundFastSpeed;
  return 0.f;
}

// The bottles are tested first, so they win once both stages are reached.
WeaponSelect ConCreate::weaponAvaiable() const {
  const GameConfig::Game& game = GameConfig::instance()->game;
  if (currentStage >= game.computerGeneradeStage) return WeaponSelect::ExplosionBottles;
  if (currentStage >= game.computerTenisStage) return WeaponSelect::TenisGloves;
  return WeaponSelect::Bow;
}

std::function<bool()> ConCreate::NeverOver() {
  return [] { return false; };
}

void ConCreate::OnDestroy() {
  // The predicate a screen installed reads that screen: it must not outlive the match.
  if (instance.get() == this) isGameOver = NeverOver();
}

void ConCreate::OnStart() {
  if (obstacleTop) obstacleTop->SetActive(false);
  if (obstacleBottom) obstacleBottom->SetActive(false);
}

void ConCreate::OnUpdate() {
  matchTime_ += static_cast<double>(engine::Time::deltaTime());
  currentTime_ += engine::Time::deltaTime();
  if (currentTime_ >= GameConfig::instance()->game.modeDuration) {
    currentStage += 1;
    OnModeChange();
    currentTime_ = 0.f;  // the time beyond the threshold is dropped
  }
}

void ConCreate::OnModeChange() {
  const GameConfig::Game& game = GameConfig::instance()->game;
  const int s = currentStage;
  if (s < 2) return;
  if (singePlayer) {
    if (s >= game.increaseWeaponStage && numberOfWeapons != game.computerMaxWeapon)
      numberOfWeapons += 1;
    // With increaseComputerStage at 3, a fighter is added at stages 3, 6 and 9, until maxComputer.
    if (s % game.increaseComputerStage == 0 && numberOfComputers < game.maxComputer)
      numberOfComputers += 1;
  } else if (numberOfWeapons != game.maxArrow) {
    numberOfWeapons += 1;
  }
  if (s == game.obstacleTopSpawnAt && spawnObstacleTop && obstacleTop) obstacleTop->SetActive(true);
  if (s == game.obstacleBottomSpawnAt && spawnObstacleBottom && obstacleBottom)
    obstacleBottom->SetActive(true);
}

void ConCreate::RaiseLevelReload() {
  if (!onLevelReload.empty()) onLevelReload.Invoke();
}

void ConCreate::Reload(const std::string& sceneName) {
  VoMonetization::Hide({AdType::BANNER_BOTTOM, AdType::BANNER_TOP});
  engine::SceneManager::LoadScene(sceneName);
  RaiseLevelReload();
  // Every tennis ball in play goes back to its pool.
  VoPool::CollectPool<engine::Transform>("Tenis", 99, [](engine::Transform&) { return false; });
}

void ConCreate::Home() {
  engine::SceneManager::LoadScene(homeScene);
  RaiseLevelReload();
}

void ConCreate::Share() {
  const GameConfig::Game& game = GameConfig::instance()->game;
  VoNative::Share(game.shareText, game.shareSubject);
}
