#pragma once
// The three launcher kinds: which projectile each loads, its minimum drag, and which fired
// projectiles a full pool may take back. They all reload alike (Equipment::OnWeaponRelease).

#include "engine/render/LineRenderer.h"
#include "weapons/Equipment.h"

class Bow : public Equipment {
 public:
  engine::LineRenderer* up = nullptr;    // upper string, from its tip to the draw target
  engine::LineRenderer* down = nullptr;  // lower string

  float minDrag() const override;
  Weapon* GetWeapon() override { return PooledArrow(); }
  // A fresh arrow from the pool "Arrow", as a bow takes it (an arrow rain takes them so too).
  static Weapon* PooledArrow();
  // The base draw, then both strings from their tips to the draw target.
  void DragWeapon(float th) override;
  void ReleaseWeapon(float th) override { Equipment::ReleaseWeapon(th); }
};

class TenisGloves : public Equipment {
 public:
  float minDrag() const override;
  Weapon* GetWeapon() override;
};

class ExplosionBottles : public Equipment {
 public:
  float minDrag() const override;
  Weapon* GetWeapon() override;
};
