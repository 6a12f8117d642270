#include "pickups/Bomb.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "fighters/HitInterfaces.h"
#include "fighters/Human.h"
#include "match/GameConfig.h"
#include "match/Group.h"
#include "pickups/Blood.h"
#include "services/VoPool.h"

void Bomb::ActiveEffect(const glm::vec3& closest, Human* human) {
  const glm::vec3 center = transform().position();
  engine::Physics::OverlapCircle(center, radius, mask, inReach_);
  if (Explosion* explosion = VoPool::GetPool<Explosion>("Explosion")) explosion->Active(center);
  const GameConfig* config = GameConfig::instance();
  const float multiple = force * (config ? config->game.defaultForce : 0.f);
  Group* thrower = Group::of(human);
  bool hurtOtherSide = false;
  // By index: a hit may switch colliders off, never add to this list.
  for (size_t i = 0; i < inReach_.size(); ++i) {
    engine::GameObject& go = inReach_[i]->gameObject();
    // No team test: the thrower's own side is hurt as well.
    if (IDamageable* damageable = go.GetComponent<IDamageable>()) {
      const IBody* part = go.GetComponent<IBody>();
      const IHuman* fighter = part ? part->human() : nullptr;
      if (fighter && fighter->health() > 0.f && Group::of(fighter) != thrower) hurtOtherSide = true;
      damageable->ApplyDamage();
    }
    if (IForceable* forceable = go.GetComponent<IForceable>()) {
      // Against its own motion, in proportion to its speed: a body at rest is not pushed.
      engine::Rigidbody* rb = forceable->body();
      const glm::vec3 v = rb ? rb->velocity() : glm::vec3(0.f);
      forceable->ApplyForce(closest, -v / subtractForceMul, multiple);
    }
  }
  // However many parts it reaches, one blast is one hit for the thrower's side.
  if (hurtOtherSide && thrower) thrower->CountHit();
}

void Bomb::OnBodyTrigger(Human* human) {
  if (!IsHumanPlayer(human)) return;
  ActiveEffect(transform().position(), human);
  gameObject().SetActive(false);
}
