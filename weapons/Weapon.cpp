#include "weapons/Weapon.h"

// Stub: to be completed.
engine::ParticleSystem* Weapon::trail() {
  return nullptr;
}
engine::Rigidbody* Weapon::body() {
  return nullptr;
}
engine::CapsuleCollider* Weapon::weaponCollider() {
  return nullptr;
}
engine::SpriteRenderer* Weapon::arrowRenderer() {
  return nullptr;
}
void Weapon::ApplyForce(const glm::vec3&, const glm::vec3&, float) {}
void Weapon::SetPickingHuman(Human* h) {
  owner = h;
}
bool Weapon::Release(float) {
  return false;
}
void Weapon::ApplyDamage(BodyPath&, const glm::vec3&) {}
void Weapon::OnWeaponTriggered(engine::Collider&, const glm::vec3&) {}
void Weapon::OnUpdate() {}
void Weapon::OnDisable() {}
void Weapon::OnTriggerEnter(engine::Collider& other) {
  Contact(other);
}
void Weapon::Contact(engine::Collider&) {}
void Weapon::LookUp() {}
void Tenis::SetPickingHuman(Human* h) {
  Weapon::SetPickingHuman(h);
}
bool Tenis::Release(float th) {
  return Weapon::Release(th);
}
void Tenis::OnWeaponTriggered(engine::Collider&, const glm::vec3&) {}
void Tenis::OnCollisionEnter(engine::Collider& other) {
  Contact(other);
}
void Generade::ApplyDamage(BodyPath&, const glm::vec3&) {}
void Generade::OnWeaponTriggered(engine::Collider&, const glm::vec3&) {}
