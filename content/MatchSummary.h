#pragma once

namespace content {

// Adds the match's fields to a headless run's summary line: the stage, the computer and
// projectile counts, how many platforms each platform pool has lent, and the power-ups dropped
// and caught. Called by the match
// scenes' recipe; what it adds reads the match through checked handles, so it writes nothing
// once the match scene is gone.
void AddMatchSummary();

}  // namespace content
