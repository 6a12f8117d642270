#pragma once
// The six items together, for the screens that show all of them.

#include "economy/ArrowItem.h"
#include "economy/ArrowRainItem.h"
#include "economy/HealthItem.h"
#include "economy/IceItem.h"
#include "economy/ShieldItem.h"
#include "economy/SuperArrowItem.h"

// Turns the price and stock labels of every item in the scene around (180 degrees about the
// vertical axis) when the view is mirrored, so they read the right way; back when it is not.
void TurnItemLabels(bool flipX);
