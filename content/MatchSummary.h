#pragma once

namespace content {

// Adds the match's fields to a headless run's summary line: the stage, the computer and
// projectile counts, how many platforms each platform pool has lent, the power-ups dropped and
// caught, each side's shots and hits (a shot is a projectile that left a launcher, a hit a shot
// that hurt a fighter of the other side) and, in single player, when the player's first fighter
// fell and the shots and hits of stage 0 alone. Called by the match
// scenes' recipe; what it adds reads the match through checked handles, so it writes nothing
// once the match scene is gone.
void AddMatchSummary();

}  // namespace content
