#include "match/HumanGroup.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/BodyPath.h"
#include "fighters/Human.h"
#include "fighters/IDrawer.h"
#include "match/Group.h"
#include "services/VoPoolInitiator.h"

void HumanGroup::setGroup(Group* g) {
  group_ = g;
  // Its fighter's body takes its side's collision group: that side's projectiles pass it by.
  Human* fighter = human();
  if (!fighter) return;
  for (BodyPath* part : fighter->body)
    if (engine::Collider* c = part ? part->GetComponent<engine::Collider>() : nullptr)
      c->setGroup(g ? g->collisionGroup : 0);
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
