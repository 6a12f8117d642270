#pragma once
// The launcher a fighter holds. This is the part the match needs today: how many projectiles
// it holds; aiming and firing build on it.

#include "engine/core/Component.h"

class Human;

class Equipment : public engine::Component {
 public:
  // Loads up to `amount` more projectiles.
  void AddWeapon(int amount);
  int loadedCount() const { return loaded_; }

  Human* weaponHolder = nullptr;

 private:
  int loaded_ = 0;
};
