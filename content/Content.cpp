#include "content/Content.h"

#include "content/MenuScene.h"

namespace content {

void RegisterAll() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterMenuScene();
}

}  // namespace content
