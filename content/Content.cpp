/*
 * Runs the sound, scene and template registrations from one entry point, in a fixed order.
 */
#include "content/Content.h"

#include "content/AdsDemoScene.h"
#include "content/FightDemoScene.h"
#include "content/FightTemplates.h"
#include "content/GameSounds.h"
#include "content/MatchScenes.h"
#include "content/MenuScene.h"
#include "content/PickupDemoScene.h"
#include "content/PickupTemplates.h"
#include "content/PlatformTemplates.h"
#include "content/RenderDemoScene.h"

namespace content {

void RegisterAll() {
  static bool registered = false;
  if (registered) return;
  // Set before the registrations run, so a repeated call, even one made from inside them, returns
  // at once and nothing is registered twice.
  registered = true;
  GameSounds::Register();
  RegisterMenuScene();
  RegisterPlatformTemplates();
  RegisterFightTemplates();
  RegisterPickupTemplates();
  RegisterMatchScenes();
  RegisterRenderDemoScene();
  RegisterAdsDemoScene();
  RegisterFightDemoScene();
  RegisterPickupDemoScene();
}

}  // namespace content
