#pragma once

namespace content {

// "FightDemo": the single-player match with both fighters drawing and loosing their bows on
// their own, for watching a fight headless before anyone steers a fighter. On a timeline drawn
// from the run's seed, each side's current fighter drags from a point and lets go toward the
// other through its launcher, one shot at a time, aiming with a small error at the other's
// body and now and then at its platform. The left side shoots faster, so the right fighter
// dies in the first seconds and falls loose. The run's summary gains a "fightDemo" field:
// the arrows fired ("shots"), those nailed into fighters ("nailed") and into platforms
// ("platforms"), and the fighters killed ("kills").
void RegisterFightDemoScene();

}  // namespace content
