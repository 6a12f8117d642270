#pragma once
// One body part of a fighter: a sprite with its own collider and rigid body (kinematic while
// the fighter lives). It takes its fixed damage off the fighter's health per hit, recognises a
// head shot (a killing hit on a part whose damage is 100), counts kills and head shots of
// computer fighters for the player's record, and keeps the projectiles nailed into it. At
// death it drops loose under physics; on revive it goes back to its place in the skeleton.

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "fighters/HitInterfaces.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

class BodyPath : public engine::Component,
                 public IHitable,
                 public IBody,
                 public IDamageable,
                 public IForceable {
 public:
  static constexpr int headDamage = 100;  // the damage that marks the head

  BodyPath();

  float applyForce = 1000.f;  // factor of every push given to this part
  int dameTake = 0;           // damage this part takes per hit (authored)
  bool applyChildValue = true;
  float hitOffsetValue = 0.f;  // authored

  // IHitable.
  float hitOffset() const override { return hitOffsetValue; }
  bool applyChild() const override { return applyChildValue; }
  std::vector<Weapon*>& nailedWeapons() override { return nailedWeapons_; }
  // Switches every nailed projectile off (back to its pool; it keeps this part as parent).
  void Clear() override;

  // IBody.
  IHuman* human() const override { return human_; }
  void setHuman(IHuman* value) override { human_ = value; }
  void RestoreBody() override;
  void DestroyBody() override;

  // IDamageable.
  bool ApplyDamage() override;
  engine::GameObject& damageableObject() override { return gameObject(); }

  // IForceable.
  engine::Rigidbody* body() override;
  void ApplyForce(const glm::vec3& triggerPosition, const glm::vec3& direction,
                  float forceMultipler) override;

  engine::ParticleSystem* hitEffect() const { return hitEffect_; }
  engine::Transform* startParent() const { return startParent_; }
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  // The skeleton place, taken once (on the first frame, or at the first DestroyBody if that
  // comes earlier).
  void SaveRestPose();

  // Room for the projectiles a part usually holds, so nailing does not allocate in play.
  static constexpr size_t kNailedReserve = 16;

  IHuman* human_ = nullptr;
  std::vector<Weapon*> nailedWeapons_;
  engine::Rigidbody* body_ = nullptr;
  engine::ParticleSystem* hitEffect_ = nullptr;
  engine::Transform* startParent_ = nullptr;
  glm::vec3 localPosition_{0.f};
  glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
  bool saved_ = false;
};
