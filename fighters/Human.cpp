#include "fighters/Human.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "match/HumanGroup.h"
#include "weapons/Equipment.h"

void Human::setFlip(bool value) {
  flip_ = value;
  if (controllerTransform)
    controllerTransform->setEulerAngles(value ? glm::vec3(0.f, 180.f, 0.f) : glm::vec3(0.f));
}

void Human::UpdateRenderPath() {}

void Human::OnEnable() {
  if (!isset_) {
    group_ = gameObject().GetComponentInParent<HumanGroup>(true);
    isset_ = true;
  }
  for (Equipment* launcher : {bow, tenisGloves, explosionBottles})
    if (launcher) launcher->gameObject().SetActive(false);
  switch (weaponSelect) {
    case WeaponSelect::Bow: weapon_ = bow; break;
    case WeaponSelect::TenisGloves: weapon_ = tenisGloves; break;
    case WeaponSelect::ExplosionBottles: weapon_ = explosionBottles; break;
  }
  if (weapon_) weapon_->gameObject().SetActive(true);
}
