#pragma once
// What one team's fighters did in a match, as a run's summary reports it: the projectiles that
// left their launchers, those of them that hurt a fighter of the other side (each shot at most
// once), the same two for the first stage alone, and when the team's first fighter fell.

#include <optional>

struct ShotCount {
  int shots = 0;
  int hits = 0;
};

struct FightTally {
  ShotCount all;
  ShotCount firstStage;             // while the match is at stage 0
  std::optional<double> firstLoss;  // match seconds of the first death by damage
};
