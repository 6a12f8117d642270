#include "weapons/LauncherKinds.h"

// Stub: to be completed.
float Bow::minDrag() const {
  return 0.f;
}
Weapon* Bow::GetWeapon() {
  return nullptr;
}
void Bow::OnWeaponRelease() {}
void Bow::DragWeapon(float th) {
  Equipment::DragWeapon(th);
}
float TenisGloves::minDrag() const {
  return 0.f;
}
Weapon* TenisGloves::GetWeapon() {
  return nullptr;
}
void TenisGloves::OnWeaponRelease() {}
float ExplosionBottles::minDrag() const {
  return 0.f;
}
Weapon* ExplosionBottles::GetWeapon() {
  return nullptr;
}
void ExplosionBottles::OnWeaponRelease() {}
