#include "content/Content.h"

#include "content/AdsDemoScene.h"
#include "content/MenuScene.h"
#include "content/RenderDemoScene.h"

namespace content {

void RegisterAll() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterMenuScene();
  RegisterRenderDemoScene();
  RegisterAdsDemoScene();
}

}  // namespace content
