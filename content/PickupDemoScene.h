#pragma once

namespace content {

// "PickupDemo": the single-player match with the power-ups' moments on a fixed timeline, for
// watching them headless before the items that launch homing arrows exist. Every 4 seconds
// from 1 s on, a bomb appears over the computer's fighter and half a second later goes off as
// a caught one does; every 4 seconds from 3 s on, the player's fighter launches a homing arrow
// at the other team from its homing-arrow point, as the item will. The run's
// summary gains a "pickupDemo" field: the homing arrows launched and the bombs set off.
void RegisterPickupDemoScene();

}  // namespace content
