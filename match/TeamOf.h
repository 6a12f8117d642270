#pragma once
// A fighter's side, as the gear asks it of any fighter: which team fielded it, and that team's
// figures of the fight to count into. Both are null for a fighter without a platform, and once
// the team's scene is gone (the platform is pooled and outlives it).

#include "fighters/IHuman.h"
#include "match/FightTally.h"
#include "match/Group.h"
#include "match/HumanGroup.h"

inline Group* TeamOf(const IHuman* fighter) {
  HumanGroup* platform = fighter ? fighter->group() : nullptr;
  return platform ? platform->group() : nullptr;
}

inline FightTally* TallyOf(const IHuman* fighter) {
  Group* team = TeamOf(fighter);
  return team ? &team->tally : nullptr;
}
