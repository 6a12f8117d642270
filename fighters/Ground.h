#pragma once
// One surface of a platform: projectiles nail into it, and it gives them back to their pools
// when the level is reloaded or its fighter dies.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "fighters/HitInterfaces.h"

namespace engine {
class Rigidbody;
}

class Ground : public engine::Component, public IHitable {
 public:
  Ground();

  float hitOffsetValue = 0.f;    // authored
  bool applyChildValue = false;  // authored

  float hitOffset() const override { return hitOffsetValue; }
  bool applyChild() const override { return applyChildValue; }
  std::vector<Weapon*>& nailedWeapons() override { return nailedWeapons_; }
  // Switches every nailed projectile off and puts it under the pool initiator, so it survives
  // the platform or scene it was stuck in; then empties the list.
  void Clear() override;

  // The rigid body on this object or above it, looked up once.
  engine::Rigidbody* body();

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  // Room for the projectiles a surface usually holds, so nailing does not allocate in play.
  static constexpr size_t kNailedReserve = 32;

  std::vector<Weapon*> nailedWeapons_;
  engine::Rigidbody* body_ = nullptr;
};
