#include "fighters/HitInterfaces.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "services/VoPoolInitiator.h"
#include "weapons/Weapon.h"

void IHitable::Forget(Weapon& weapon) {
  std::erase(nailedWeapons(), &weapon);
}

void IHitable::ReturnToPools() {
  std::vector<Weapon*>& list = nailedWeapons();
  VoPoolInitiator* pools = VoPoolInitiator::instance.get();
  while (!list.empty()) {
    // Off the list first: a projectile that takes itself off its surface when switched off
    // finds nothing left to do.
    Weapon* weapon = list.back();
    list.pop_back();
    if (!weapon) continue;
    if (weapon->nailedInto == this) weapon->nailedInto = nullptr;
    weapon->gameObject().SetActive(false);
    if (pools) weapon->transform().SetParent(&pools->transform(), true);
  }
}
