/*
 * Forwards each static call to the PhysicsWorld of the current World, looked up anew on each call,
 * so no state is kept here and a setting belongs to whichever world is current at that moment.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

PhysicsWorld& Current() {
  return World::Current().Get<PhysicsWorld>();
}

}  // namespace

glm::vec2 Physics::gravity() {
  return Current().gravity();
}
void Physics::setGravity(const glm::vec2& gravity) {
  Current().setGravity(gravity);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // The matrix stores which layers collide, so the flag is inverted here and again on reading.
  Current().SetLayerCollision(a, b, !ignore);
}
bool Physics::GetIgnoreLayerCollision(int a, int b) {
  return !Current().LayersCollide(a, b);
}
void Physics::SetLayerCollisionMask(int layer, std::uint32_t mask) {
  Current().SetCollisionMask(layer, mask);
}
std::uint32_t Physics::GetLayerCollisionMask(int layer) {
  return Current().CollisionMask(layer);
}

bool Physics::continuousCollision() {
  return Current().continuousCollision();
}
void Physics::setContinuousCollision(bool on) {
  Current().setContinuousCollision(on);
}

int Physics::OverlapCircle(const glm::vec3& center, float radius, std::uint32_t layerMask,
                           std::vector<Collider*>& results) {
  // Only x and y go on, so colliders at any depth can be hit.
  return Current().OverlapCircle({center.x, center.y}, radius, layerMask, results);
}

}  // namespace engine
