#include "weapons/Equipment.h"

// Stub: to be completed.
bool Equipment::flip() const {
  return false;
}
void Equipment::DragWeapon(float) {}
void Equipment::ReleaseWeapon(float) {}
void Equipment::Drag(const glm::vec3&, const glm::vec3&) {}
void Equipment::Release(const glm::vec3&, const glm::vec3&) {}
float Equipment::DragLength(const glm::vec3&, const glm::vec3&) {
  return 0.f;
}
float Equipment::GetPower(const glm::vec3&, const glm::vec3&) {
  return 0.f;
}
void Equipment::AddWeapon(int) {}
void Equipment::DropWeapon() {}
void Equipment::OnEnable() {}
void Equipment::OnStart() {}
