#pragma once
// A flying obstacle block of a match scene: projectiles nail into it and push it, shields
// reverse it, and it hurts every body part it touches (flinging dead bodies along its travel).
// It moves under physics along its authored start velocity.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "fighters/HitInterfaces.h"

class Obstacle : public engine::Component, public IHitable, public IForceable {
 public:
  Obstacle();

  float applyForce = 1.f;  // factor of every push given to the block (authored)
  bool applyChildValue = true;
  float hitOffsetValue = 0.f;
  glm::vec3 startVelocity{0.f};  // authored motion, given each time the block is switched on

  float hitOffset() const override { return hitOffsetValue; }
  bool applyChild() const override { return applyChildValue; }
  std::vector<Weapon*>& nailedWeapons() override { return nailedWeapons_; }
  void Clear() override;

  engine::Rigidbody* body() override;
  void ApplyForce(const glm::vec3& triggerPosition, const glm::vec3& velocity,
                  float multipler) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(engine::Collider& other) override;

 private:
  // Room for the projectiles a block usually holds, so nailing does not allocate in play.
  static constexpr size_t kNailedReserve = 32;

  void Touch(engine::Collider& other);

  std::vector<Weapon*> nailedWeapons_;
  engine::Rigidbody* body_ = nullptr;
};
