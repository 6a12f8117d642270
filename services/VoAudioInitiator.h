#pragma once
// Starts the game's sound when it is created. Place one in the first scene, before anything
// plays or mutes a sound; it survives scene loads, and later ones are destroyed.

#include "foundation/VoManagerSingleton.h"

class VoAudioInitiator : public VoManagerSingleton<VoAudioInitiator> {
 protected:
  void OnCreate() override;
};
