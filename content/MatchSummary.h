#pragma once

namespace content {

// Adds the match's fields to a headless run's summary line: the stage, the computer and
// projectile counts, and how many platforms each platform pool has lent. Called by the match
// scenes' recipe; what it adds reads the match through checked handles, so it writes nothing
// once the match scene is gone.
void AddMatchSummary();

}  // namespace content
