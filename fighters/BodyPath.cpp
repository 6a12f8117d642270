#include "fighters/BodyPath.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "fighters/IHuman.h"
#include "persistence/GameData.h"
#include "pickups/Blood.h"
#include "services/VoAudio.h"
#include "services/VoPool.h"
#include "weapons/Weapon.h"

BodyPath::BodyPath() {
  setReceivesUpdates(false);
  nailedWeapons_.reserve(kNailedReserve);
}

// A nailed projectile that rides along becomes a child here: room for as many as the list
// holds, made with the copy rather than in play.
void BodyPath::OnCreate() {
  engine::Transform& t = transform();
  t.ReserveChildren(t.childCount() + kNailedReserve);
}

// Gives every nailed projectile back; each leaves the list before it is switched off, so a
// projectile that takes itself off its surface when switched off finds nothing left to do.
void BodyPath::Clear() {
  while (!nailedWeapons_.empty()) {
    Weapon* weapon = nailedWeapons_.back();
    nailedWeapons_.pop_back();
    if (!weapon) continue;
    if (weapon->nailedInto == this) weapon->nailedInto = nullptr;
    weapon->gameObject().SetActive(false);
  }
}

void BodyPath::SaveRestPose() {
  if (saved_) return;
  startParent_ = transform().parent();
  localPosition_ = transform().localPosition();
  localRotation_ = transform().localRotation();
  saved_ = true;
}

void BodyPath::OnStart() {
  SaveRestPose();
  hitEffect_ = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
}

void BodyPath::DestroyBody() {
  if (!gameObject().activeInHierarchy()) return;
  SaveRestPose();
  transform().SetParent(nullptr, true);
  if (engine::Rigidbody* rb = body()) rb->setIsKinematic(false);
}

void BodyPath::RestoreBody() {
  if (!gameObject().activeInHierarchy()) return;
  if (engine::Rigidbody* rb = body()) rb->setIsKinematic(true);
  if (saved_) {
    transform().SetParent(startParent_, false);
    transform().setLocalPosition(localPosition_);
    transform().setLocalRotation(localRotation_);
  }
  Clear();
}

bool BodyPath::ApplyDamage() {
  IHuman* fighter = human_;
  if (!fighter) return false;
  if (fighter->health() <= 0.f) return true;
  fighter->setHealth(fighter->health() - static_cast<float>(dameTake));
  VoAudio::Play(VoAudioList::hit);
  if (fighter->health() > 0.f) {
    static const std::string hit = IHuman::hitClip;
    if (engine::Animator* animator = fighter->animator()) animator->SetTrigger(hit);
    return false;
  }
  const bool computer = fighter->controlArea == ControlArea::Computer;
  if (dameTake == headDamage) {
    if (HeadShot* effect = VoPool::GetPool<HeadShot>("HeadShot"))
      effect->Active(transform().position());
    if (computer) IncreaseCounter(GameData::instance().headshot);
  }
  if (computer) IncreaseCounter(GameData::instance().killed);
  // A fighter already on its way out (its health given back after the killing hit, say) is
  // not killed a second time.
  if (!fighter->dying()) fighter->Death(false);
  return true;
}

engine::Rigidbody* BodyPath::body() {
  if (!body_) body_ = gameObject().GetComponent<engine::Rigidbody>();
  return body_;
}

void BodyPath::ApplyForce(const glm::vec3& triggerPosition, const glm::vec3& direction,
                          float forceMultipler) {
  if (engine::Rigidbody* rb = body())
    rb->AddForceAtPosition(direction * forceMultipler * applyForce, triggerPosition);
}
