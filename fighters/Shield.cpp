/*
 * Turns things back on trigger contact: the touching object's tag picks the projectile or the
 * obstacle case, and each reverses the velocity of the body found.
 */
#include "fighters/Shield.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/Human.h"
#include "fighters/Obstacle.h"
#include "match/GameConfig.h"
#include "weapons/Weapon.h"

// A null result is not remembered, so without a sprite each call searches again.
engine::SpriteRenderer* Shield::rendering() {
  if (!rendering_) rendering_ = gameObject().GetComponent<engine::SpriteRenderer>();
  return rendering_;
}

void Shield::OnTriggerEnter(engine::Collider& other) {
  const GameConfig* config = GameConfig::instance();
  engine::GameObject& thing = other.gameObject();
  if (thing.CompareTag(config->tag.weaponTag)) {
    if (Weapon* weapon = thing.GetComponent<Weapon>()) {
      // The protected side's own projectiles pass.
      if (human && weapon->owner && weapon->owner->controlArea == human->controlArea) return;
      engine::Rigidbody* rb = weapon->body();
      if (!rb) rb = other.attachedRigidbody();
      // Straight back, not mirrored about a surface: with reflection 0.5, (6, -2) becomes (-3, 1).
      if (rb) rb->setVelocity(-rb->velocity() * config->shield.reflection);
      // Sent back, it counts as a shot of the side it was fired at.
      Human* newOwner = weapon->owner ? weapon->owner->opponent() : nullptr;
      // With an owner in human's controlArea, a later touch returns at the check above instead of
      // reversing it again.
      weapon->owner = newOwner ? newOwner : human;
    }
  }
  if (thing.CompareTag(config->tag.groundTag)) {
    if (Obstacle* obstacle = thing.GetComponent<Obstacle>()) {
      // Speed is kept, as reflection scales projectiles only.
      if (engine::Rigidbody* rb = obstacle->body()) rb->setVelocity(-rb->velocity());
    }
  }
}
