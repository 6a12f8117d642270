#include "content/MenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/scene/SceneRegistry.h"

namespace content {

void RegisterMenuScene() {
  engine::SceneRegistry::Register("Menu", [] {
    // The menu's widgets arrive with the drawing layer; for now the scene holds its root.
    engine::GameObject::Create("Menu");
  });
}

}  // namespace content
