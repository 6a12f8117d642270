#pragma once
// The shield of a fighter (a child with a sprite and a trigger collider): reflects projectiles
// of the other side, which then count as the shielded side's shots, and reverses obstacles.

#include "engine/core/Component.h"

class Human;
namespace engine {
class SpriteRenderer;
}

class Shield : public engine::Component {
 public:
  Shield() { setReceivesUpdates(false); }

  Human* human = nullptr;  // the fighter it protects (authored)

  // The sprite on the same object, looked up once.
  engine::SpriteRenderer* rendering();

 protected:
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::SpriteRenderer* rendering_ = nullptr;
};
