#include "match/HumanGroup.h"

#include "engine/core/GameObject.h"
#include "fighters/Human.h"

Human* HumanGroup::human() {
  if (!human_) human_ = gameObject().GetComponentInChildren<Human>(true);
  return human_;
}

void HumanGroup::OnStart() {}
