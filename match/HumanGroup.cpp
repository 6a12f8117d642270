#include "match/HumanGroup.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/Human.h"
#include "fighters/IDrawer.h"
#include "match/Group.h"
#include "services/VoPoolInitiator.h"

void HumanGroup::setGroup(Group* g) {
  group_ = g;
}

Human* HumanGroup::human() {
  if (!human_) human_ = gameObject().GetComponentInChildren<Human>(true);
  return human_;
}

void HumanGroup::OnStart() {
  // The aim indicator stays where the drag happens while the platform moves.
  Human* fighter = human();
  IDrawer* indicator = fighter ? fighter->drawer() : nullptr;
  VoPoolInitiator* initiator = VoPoolInitiator::instance.get();
  if (indicator && initiator) indicator->transform().SetParent(&initiator->transform(), true);
  // The health bar rides the platform rather than the fighter's body, so it stays level
  // when the body tumbles.
  if (fighter && fighter->healthBar())
    fighter->healthBar()->transform().SetParent(&transform(), true);
}
