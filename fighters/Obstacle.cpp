#include "fighters/Obstacle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "fighters/BodyPath.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "pickups/Blood.h"
#include "services/VoPool.h"

Obstacle::Obstacle() {
  setReceivesUpdates(false);
  nailedWeapons_.reserve(kNailedReserve);
}

// A nailed projectile that rides along becomes a child here: room for as many as the list
// holds, made with the copy rather than in play.
void Obstacle::OnCreate() {
  engine::Transform& t = transform();
  t.ReserveChildren(t.childCount() + kNailedReserve);
}

void Obstacle::Clear() {
  ReturnToPools();
}

engine::Rigidbody* Obstacle::body() {
  if (!body_) body_ = gameObject().GetComponent<engine::Rigidbody>();
  return body_;
}

void Obstacle::ApplyForce(const glm::vec3& triggerPosition, const glm::vec3& velocity,
                          float multipler) {
  if (engine::Rigidbody* rb = body())
    rb->AddForceAtPosition(velocity * applyForce * multipler, triggerPosition);
}

void Obstacle::OnEnable() {
  Listen(ConCreate::onLevelReload, [this] { Clear(); });
  if (engine::Rigidbody* rb = body()) rb->setVelocity(startVelocity);
}

void Obstacle::OnTriggerEnter(engine::Collider& other) {
  Touch(other);
}

void Obstacle::OnCollisionEnter(engine::Collider& other) {
  Touch(other);
}

// Hurts every body part it touches, of either team, and flings a dead one along its travel.
void Obstacle::Touch(engine::Collider& other) {
  const glm::vec3 contact = other.ClosestPoint(transform().position());
  const GameConfig* config = GameConfig::instance();
  if (!other.gameObject().CompareTag(config->tag.bodyTag)) return;
  if (BodyPath* part = other.gameObject().GetComponent<BodyPath>(); part && part->ApplyDamage()) {
    engine::Rigidbody* rb = body();
    part->ApplyForce(contact, rb ? rb->velocity() : glm::vec3(0.f), config->game.defaultForce);
  }
  if (Blood* blood = VoPool::GetPool<Blood>("Blood")) blood->Active(contact);
}
