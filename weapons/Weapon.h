#pragma once
// One projectile (arrow, tennis ball, bottle): a pooled copy loaded into a launcher's slot,
// fired with a power, flying under gravity while pointing along its velocity, and reacting
// when it touches a hit surface: it damages a fighter of the other team, pushes what it hit,
// stops, and may nail into it.
//
// States: pooled (off) -> loaded (on, not released, on a slot) -> flying (released, trail on)
// -> at rest (kinematic; nailed when nailable) -> pooled again (the surface is cleared, the
// pool takes it back, it leaves the band -25 <= y < 25, or the level is left or reloaded).
// Switched off, it never stays inside a scene a load destroys: it goes under the pool
// initiator.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "fighters/HitInterfaces.h"

class BodyPath;
class Human;
class IHuman;
namespace engine {
class CapsuleCollider;
class Collider;
class ParticleSystem;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

class Weapon : public engine::Component, public IForceable {
 public:
  static constexpr float maxHeight = 5.11f;    // highest contact a ground surface stops
  static constexpr float boundingBox = 25.0f;  // a fired projectile lives while |y| in band

  glm::vec3 startScalar{1.f};  // authored: local scale on every load
  float applyForce = 1.f;      // authored: factor of pushes the projectile receives
  float force = 10.f;          // authored: launch speed at full power
  bool isNailable = true;      // authored
  bool hit = false;            // damaged a fighter since loaded
  bool nailed = false;         // stuck in a surface
  Human* owner = nullptr;      // changed in flight by a reflecting shield
  Human* shooter = nullptr;    // the owner when it left the launcher (the side that shot it)
  bool released = false;       // fired since loaded
  // The surface it is nailed into, so a pool's reclaim or a switch-off takes it off that
  // surface's list.
  IHitable* nailedInto = nullptr;

  // Cached components, looked up once.
  engine::ParticleSystem* trail();
  engine::Rigidbody* body() override;
  engine::CapsuleCollider* weaponCollider();
  engine::SpriteRenderer* arrowRenderer();

  // IForceable: velocity x game.defaultForce x multipler x applyForce at triggerPosition.
  void ApplyForce(const glm::vec3& triggerPosition, const glm::vec3& velocity,
                  float multipler) override;
  // Loads for `pickingArrowHuman` (a Human; a launcher knows its holder only as an IHuman):
  // snaps onto the slot it was just made a child of, resets.
  virtual void SetPickingHuman(IHuman* pickingArrowHuman);
  // Fires with power th (min(th, 1) of force along the way it points); nothing at th <= 0.
  // Answers whether it was fired.
  virtual bool Release(float th);
  // The damage step of a contact with a body part of another team.
  virtual void ApplyDamage(BodyPath& hitBody, const glm::vec3& contact);
  // The kind's reaction to a contact that counts.
  virtual void OnWeaponTriggered(engine::Collider& other, const glm::vec3& contact);

 protected:
  Weapon() = default;
  void OnUpdate() override;
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // The whole contact handling with collider `other`.
  void Contact(engine::Collider& other);
  // A trigger in flight passes through its owner's side, which it could never hurt; a solid
  // one meets everything.
  void KeepOffOwnSide();

 private:
  engine::ParticleSystem* trail_ = nullptr;
  engine::Rigidbody* body_ = nullptr;
  engine::CapsuleCollider* collider_ = nullptr;
  engine::SpriteRenderer* renderer_ = nullptr;
  bool looked_ = false;
  // The component behind nailedInto, so a surface destroyed meanwhile is not touched.
  engine::Ref<engine::Component> nailedSurface_;
  void LookUp();
  // A fired one goes back to its pool when the level is left or reloaded; a loaded one goes
  // with its fighter's death.
  void OnLevelReload();
  // Takes it off the list of the surface it is nailed into, if any.
  void Unnail();
};

// The plain projectile: stops dead where it touches.
class Arrow : public Weapon {};

// A solid ball that bounces on; a trigger while in the hand.
class Tenis : public Weapon {
 public:
  float disableDelay = 0.f;  // authored; not read

  void SetPickingHuman(IHuman* pickingArrowHuman) override;
  bool Release(float th) override;
  void OnWeaponTriggered(engine::Collider& other, const glm::vec3& contact) override;

 protected:
  void OnCollisionEnter(engine::Collider& other) override;
};

// Explodes on its first contact through a bomb's blast.
class Generade : public Weapon {
 public:
  void ApplyDamage(BodyPath& hitBody, const glm::vec3& contact) override;
  void OnWeaponTriggered(engine::Collider& other, const glm::vec3& contact) override;
};
