#include "weapons/Weapon.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/BodyPath.h"
#include "fighters/Human.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/TeamOf.h"
#include "pickups/Blood.h"
#include "pickups/Bomb.h"
#include "services/VoPool.h"
#include "services/VoPoolInitiator.h"

namespace {

float DefaultForce() {
  const GameConfig* config = GameConfig::instance();
  return config ? config->game.defaultForce : 0.f;
}

// Where projectiles wait while not in a hand: under the pool initiator, which survives loads.
engine::Transform* ParkingPlace() {
  VoPoolInitiator* initiator = VoPoolInitiator::instance.get();
  return initiator ? &initiator->transform() : nullptr;
}

}  // namespace

void Weapon::LookUp() {
  if (looked_) return;
  looked_ = true;
  trail_ = GetComponentInChildren<engine::ParticleSystem>(true);
  body_ = GetComponent<engine::Rigidbody>();
  collider_ = GetComponent<engine::CapsuleCollider>();
  renderer_ = GetComponentInChildren<engine::SpriteRenderer>(true);
}

engine::ParticleSystem* Weapon::trail() {
  LookUp();
  return trail_;
}
engine::Rigidbody* Weapon::body() {
  LookUp();
  return body_;
}
engine::CapsuleCollider* Weapon::weaponCollider() {
  LookUp();
  return collider_;
}
engine::SpriteRenderer* Weapon::arrowRenderer() {
  LookUp();
  return renderer_;
}

void Weapon::ApplyForce(const glm::vec3& triggerPosition, const glm::vec3& velocity,
                        float multipler) {
  if (engine::Rigidbody* rb = body())
    rb->AddForceAtPosition(velocity * DefaultForce() * multipler * applyForce, triggerPosition);
}

void Weapon::SetPickingHuman(IHuman* pickingArrowHuman) {
  Unnail();
  owner = dynamic_cast<Human*>(pickingArrowHuman);
  if (engine::ParticleSystem* t = trail()) t->Stop();
  hit = false;
  nailed = false;
  if (engine::Rigidbody* rb = body()) {
    rb->setUseGravity(false);
    rb->setIsKinematic(false);
    rb->setAngularVelocity(0.f);
    rb->setVelocity(glm::vec3(0.f));
    // In the hand it touches nothing that counts: out of the contact search until fired.
    rb->setSimulated(false);
  }
  released = false;
  shooter = nullptr;
  engine::Transform& t = transform();
  t.setLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  t.setLocalPosition(glm::vec3(0.f));
  t.setLocalScale(startScalar);
}

bool Weapon::Release(float th) {
  if (!(th > 0.f)) return false;
  if (engine::ParticleSystem* t = trail()) t->Play();
  engine::Rigidbody* rb = body();
  if (rb) {
    rb->setUseGravity(true);
    rb->setSimulated(true);
  }
  engine::Transform& t = transform();
  t.SetParent(ParkingPlace(), true);
  released = true;
  shooter = owner;
  const glm::vec3 launch = t.rotation() * glm::vec3(force * std::min(th, 1.f), 0.f, 0.f);
  // The launch vector alone: where it starts from plays no part in how fast it flies.
  if (rb) rb->setVelocity(launch);
  const glm::vec3 s = t.localScale();
  const float larger = std::max(s.x, s.y);
  t.setLocalScale({larger, larger, s.z});
  KeepOffOwnSide();
  return true;
}

void Weapon::KeepOffOwnSide() {
  engine::CapsuleCollider* c = weaponCollider();
  if (!c) return;
  const Group* team = TeamOf(owner);
  c->setGroup(c->isTrigger() && team ? team->collisionGroup : 0);
}

void Weapon::ApplyDamage(BodyPath& hitBody, const glm::vec3& contact) {
  // Only a fighter still standing is hurt; a shot into a loose body is no hit. A shot a
  // shield turned back is a hit for neither side: it hurts its own shooter's side, and the
  // shield's side never shot it.
  const IHuman* target = hitBody.human();
  if (target && target->health() > 0.f && TeamOf(owner) == TeamOf(shooter))
    if (FightTally* tally = TallyOf(owner)) tally->CountHit();
  if (hitBody.ApplyDamage()) {
    engine::CapsuleCollider* own = weaponCollider();
    const glm::vec3 here = transform().position();
    engine::Rigidbody* rb = body();
    hitBody.ApplyForce(own ? own->ClosestPoint(here) : here, rb ? rb->velocity() : glm::vec3(0.f),
                       DefaultForce());
  }
  if (Blood* blood = VoPool::GetPool<Blood>("Blood")) blood->Active(contact);
}

void Weapon::OnWeaponTriggered(engine::Collider&, const glm::vec3& contact) {
  // Stops dead where it touched.
  transform().setPosition(contact);
  if (engine::Rigidbody* rb = body()) {
    rb->setUseGravity(false);
    rb->setVelocity(glm::vec3(0.f));
    rb->setIsKinematic(true);
  }
  if (engine::ParticleSystem* t = trail()) t->Stop();
}

void Weapon::OnUpdate() {
  engine::Transform& t = transform();
  if (!released) {
    t.setLocalPosition(glm::vec3(0.f));  // rides its slot as the arm moves
    return;
  }
  const float y = t.position().y;
  if (y >= boundingBox || y < -boundingBox) gameObject().SetActive(false);
  KeepOffOwnSide();  // a shield that sent it back made it the other side's
  engine::Rigidbody* rb = body();
  // At rest it keeps its rotation; a nailed one carried by what it is stuck in has the
  // velocity of that motion, not of a flight.
  if (!rb || rb->isKinematic()) return;
  const glm::vec3 v = rb->velocity();
  if (engine::Approximately(v, glm::vec3(0.f))) return;
  // Pointing along its velocity: a turn about z by the velocity's angle.
  t.setRotation(glm::angleAxis(std::atan2(v.y, v.x), glm::vec3(0.f, 0.f, 1.f)));
}

void Weapon::Unnail() {
  if (nailedInto && nailedSurface_) nailedInto->Forget(*this);
  nailedInto = nullptr;
  nailedSurface_ = nullptr;
}

// Listened to once, with the copy: each switch-on subscribes the kept handler again rather
// than making a new subscription.
void Weapon::OnCreate() {
  Listen(
      ConCreate::onLevelReload, [this] { OnLevelReload(); }, engine::Resubscribe::OnEnable);
}

void Weapon::OnLevelReload() {
  if (released) gameObject().SetActive(false);
}

void Weapon::OnDisable() {
  // Only what it is stuck in went off (a dead fighter's platform going back to its pool): it
  // is still stuck there and still on, so the surface keeps it on its list and gives it back
  // when it is next cleared.
  if (gameObject().activeSelf()) return;
  // Switched off itself while still stuck (a pool's reclaim, the level reload) in an object
  // of a scene (a block, say), it would go with that scene at the next load: it waits under
  // the pool initiator instead. A surface that gives it back decides where it goes.
  const bool stuck = nailedInto != nullptr;
  // Back in its pool: the surface it was stuck in no longer holds it, and a copy dropped from
  // a hand is an ordinary body again for whoever takes it next (one in a hand whose launcher
  // is put away stays as it is).
  Unnail();
  if (engine::Rigidbody* rb = body()) rb->setSimulated(true);
  if (!stuck) return;
  engine::Transform* park = ParkingPlace();
  if (park && gameObject().scene() != park->gameObject().scene()) transform().SetParent(park, true);
}

void Weapon::OnDestroy() {
  // Gone for good: no surface may keep it on its list.
  Unnail();
}

void Weapon::OnTriggerEnter(engine::Collider& other) {
  Contact(other);
}

void Weapon::Contact(engine::Collider& other) {
  if (!released || (isNailable && nailed)) return;
  engine::GameObject& go = other.gameObject();
  IHitable* hitable = go.GetComponent<IHitable>();
  if (!hitable) return;
  const GameConfig* config = GameConfig::instance();
  if (!config) return;
  const glm::vec3 contact = other.ClosestPoint(transform().position());
  const float offset = hitable->hitOffset();

  BodyPath* part = go.CompareTag(config->tag.bodyTag) ? go.GetComponent<BodyPath>() : nullptr;
  if (part && !hit && TeamOf(part->human()) != TeamOf(owner)) {
    ApplyDamage(*part, contact);
    hit = true;
  } else if (go.CompareTag(config->tag.groundTag) && contact.y <= maxHeight) {
    if (IForceable* forceable = go.GetComponent<IForceable>()) {
      engine::Rigidbody* rb = body();
      forceable->ApplyForce(contact, rb ? rb->velocity() : glm::vec3(0.f),
                            config->game.defaultForce);
    }
  } else {
    return;  // the own team's body, a body already hit, or a surface above the arena
  }

  OnWeaponTriggered(other, contact);
  // A kind that switched itself off (a bottle's blast) is back in its pool, not in a surface.
  if (!isNailable || !gameObject().activeInHierarchy()) return;
  hitable->nailedWeapons().push_back(this);
  nailedInto = hitable;
  nailedSurface_ = dynamic_cast<engine::Component*>(hitable);
  nailed = true;
  if (engine::Rigidbody* rb = body()) rb->setSimulated(false);
  engine::Transform& t = transform();
  t.setPosition(t.position() - t.right() * offset);
  t.SetParent(hitable->applyChild() ? &other.transform() : nullptr, true);
}

void Tenis::SetPickingHuman(IHuman* pickingArrowHuman) {
  Weapon::SetPickingHuman(pickingArrowHuman);
  // In the hand it passes through everything.
  if (engine::CapsuleCollider* c = weaponCollider()) c->setIsTrigger(true);
}

bool Tenis::Release(float th) {
  if (!Weapon::Release(th)) return false;
  if (engine::CapsuleCollider* c = weaponCollider()) c->setIsTrigger(false);
  KeepOffOwnSide();  // a ball bounces off its own side as off anything
  return true;
}

void Tenis::OnWeaponTriggered(engine::Collider&, const glm::vec3&) {
  // Bounces on under physics and may touch again.
}

void Tenis::OnCollisionEnter(engine::Collider& other) {
  Contact(other);
}

void Generade::ApplyDamage(BodyPath&, const glm::vec3&) {
  // The blast deals the damage.
}

void Generade::OnWeaponTriggered(engine::Collider&, const glm::vec3& contact) {
  if (Bomb* bomb = VoPool::GetPool<Bomb>("Bomb")) {
    bomb->transform().setPosition(contact);
    bomb->ActiveEffect(contact, owner);
    bomb->gameObject().SetActive(false);
  }
  gameObject().SetActive(false);
}
