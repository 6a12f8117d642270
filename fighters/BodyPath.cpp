#include "fighters/BodyPath.h"

// Stub: to be completed.
void BodyPath::Clear() {
  nailedWeapons_.clear();
}
void BodyPath::RestoreBody() {}
void BodyPath::DestroyBody() {}
bool BodyPath::ApplyDamage() {
  return false;
}
engine::Rigidbody* BodyPath::body() {
  return body_;
}
void BodyPath::ApplyForce(const glm::vec3&, const glm::vec3&, float) {}
void BodyPath::OnStart() {}
void BodyPath::SaveRestPose() {}
