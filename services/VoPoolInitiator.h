#pragma once
// Builds the pools when it is created. Place one in the first scene, before anything asks a
// pool for a copy; it survives scene loads, and later ones are destroyed.

#include "foundation/VoManagerSingleton.h"

class VoPoolInitiator : public VoManagerSingleton<VoPoolInitiator> {
 protected:
  void OnCreate() override;
};
