#include "fighters/Ground.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "match/ConCreate.h"

Ground::Ground() {
  setReceivesUpdates(false);
  nailedWeapons_.reserve(kNailedReserve);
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
