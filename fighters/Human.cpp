#include "fighters/Human.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "match/GameConfig.h"
#include "match/HumanGroup.h"
#include "weapons/Equipment.h"

void Human::setFlip(bool value) {
  flip_ = value;
  if (controllerTransform)
    controllerTransform->setEulerAngles(value ? glm::vec3(0.f, 180.f, 0.f) : glm::vec3(0.f));
}

void Human::UpdateRenderPath() {
  const GameConfig::Game& game = GameConfig::instance()->game;
  engine::Material* look = nullptr;
  if (controlArea == ControlArea::Computer) {
    // Shared: every computer fighter on screen takes the new colour.
    look = &engine::Material::Shared(game.computerMaterial);
    if (!game.computerColors.empty()) {
      int pick = engine::Random::Range(0, static_cast<int>(game.computerColors.size()));
      look->setColor(game.computerColors[static_cast<size_t>(pick)]);
    }
  } else {
    look = &engine::Material::Shared(game.humanMaterial);
  }
  for (engine::SpriteRenderer* sprite : renderPaths)
    if (sprite) sprite->setSharedMaterial(look);
}

// Stubs: to be completed.
void Human::setHealth(float value) {
  health_ = value;
}
void Human::Death(bool) {
  dying_ = true;
}
void Human::Revive() {
  dying_ = false;
  health_ = defaultHealth;
}
void Human::EnableShield(int) {}
void Human::DisableShield() {}
void Human::Freezen(int) {}
void Human::PickUp(bool) {}
engine::Routine Human::Fill(engine::SpriteRenderer*, bool, float, std::string, float,
                            std::function<void()>) {
  co_return;
}
void Human::OnDisable() {}
engine::Routine Human::GoHeaven(bool) {
  co_return;
}
engine::Component& Human::routineHost() {
  return *this;
}
void Human::FirstEnable() {}

void Human::OnEnable() {
  if (!isset_) {
    group_ = gameObject().GetComponentInParent<HumanGroup>(true);
    isset_ = true;
  }
  for (Equipment* launcher : {bow, tenisGloves, explosionBottles})
    if (launcher) launcher->gameObject().SetActive(false);
  switch (weaponSelect) {
    case WeaponSelect::Bow:
      weapon_ = bow;
      break;
    case WeaponSelect::TenisGloves:
      weapon_ = tenisGloves;
      break;
    case WeaponSelect::ExplosionBottles:
      weapon_ = explosionBottles;
      break;
  }
  if (weapon_) weapon_->gameObject().SetActive(true);
}
