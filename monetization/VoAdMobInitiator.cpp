/*
 * Passes the initiator's creation step on to the VoAdMob asset.
 */
#include "monetization/VoAdMobInitiator.h"

#include "monetization/VoAdMob.h"

void VoAdMobInitiator::Init() {
  VoAdMob::Init();
}
