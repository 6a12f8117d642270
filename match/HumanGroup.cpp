#include "match/HumanGroup.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "fighters/Human.h"
#include "match/Group.h"

void HumanGroup::setGroup(Group* g) {
  group_ = g;
}

Human* HumanGroup::human() {
  if (!human_) human_ = gameObject().GetComponentInChildren<Human>(true);
  return human_;
}

void HumanGroup::OnStart() {
  // The health bar rides the platform rather than the fighter's body, so it stays level
  // when the body tumbles.
  Human* fighter = human();
  if (fighter && fighter->healthBar())
    fighter->healthBar()->transform().SetParent(&transform(), true);
}
