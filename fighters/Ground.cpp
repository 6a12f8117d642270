#include "fighters/Ground.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match/ConCreate.h"

Ground::Ground() {
  setReceivesUpdates(false);
  nailedWeapons_.reserve(kNailedReserve);
}

// A nailed projectile that rides along becomes a child here: room for as many as the list
// holds, made with the copy rather than in play.
void Ground::OnCreate() {
  engine::Transform& t = transform();
  t.ReserveChildren(t.childCount() + kNailedReserve);
}

void Ground::Clear() {
  ReturnToPools();
}

engine::Rigidbody* Ground::body() {
  if (!body_) body_ = gameObject().GetComponentInParent<engine::Rigidbody>(true);
  return body_;
}

void Ground::OnEnable() {
  Listen(ConCreate::onLevelReload, [this] { Clear(); });
}
