#pragma once
// What one team's fighters did in a match, as a run's summary reports it: the projectiles that
// left their launchers, those of them that hurt a fighter of the other side (each shot at most
// once), the same two for the first stage alone, and when the team's first fighter fell.
// The launcher, the projectile, the bomb and the fighter count into it where the fight already
// passes; it reads the match it belongs to, and nothing of the team.

#include <optional>

#include "match/ConCreate.h"

struct ShotCount {
  int shots = 0;
  int hits = 0;
};

struct FightTally {
  ShotCount all;
  ShotCount firstStage;             // while the match is at stage 0
  std::optional<double> firstLoss;  // match seconds of the first death by damage

  void CountShot() { Count(&ShotCount::shots); }
  void CountHit() { Count(&ShotCount::hits); }
  void CountLoss() {
    const ConCreate* match = ConCreate::instance.get();
    if (!firstLoss && match) firstLoss = match->matchTime();
  }

 private:
  void Count(int ShotCount::*figure) {
    ++(all.*figure);
    const ConCreate* match = ConCreate::instance.get();
    if (match && match->currentStage == 0) ++(firstStage.*figure);
  }
};
