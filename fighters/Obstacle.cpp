#include "fighters/Obstacle.h"

// Stub: to be completed.
void Obstacle::Clear() {
  nailedWeapons_.clear();
}
engine::Rigidbody* Obstacle::body() {
  return body_;
}
void Obstacle::ApplyForce(const glm::vec3&, const glm::vec3&, float) {}
void Obstacle::OnEnable() {}
void Obstacle::OnDisable() {}
void Obstacle::OnTriggerEnter(engine::Collider& other) {
  Touch(other);
}
void Obstacle::OnCollisionEnter(engine::Collider& other) {
  Touch(other);
}
void Obstacle::Touch(engine::Collider&) {}
