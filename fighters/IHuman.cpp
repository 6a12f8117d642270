/*
 * Stores a fighter's facing and health, then shows each on its scene object, if set.
 */
#include "fighters/IHuman.h"

#include <glm/vec3.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "match/GameConfig.h"

void IHuman::setFlip(bool value) {
  flip_ = value;
  // The angles are absolute, so repeating a value does not turn the pivot again.
  if (controllerTransform)
    controllerTransform->setEulerAngles(value ? glm::vec3(0.f, 180.f, 0.f) : glm::vec3(0.f));
}

void IHuman::setHealth(float value) {
  health_ = value;
  // Health 30 writes 0.3.
  if (healthBarSprite)
    healthBarSprite->material().SetFloat(GameConfig::instance()->player.fillProperties,
                                         value / defaultHealth);
}
