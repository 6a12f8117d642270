/*
 * Keeps a renderer registered with the world's RenderSystem while enabled; OnDisable copes when
 * that system is not found.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Renderer::OnEnable() {
  gameObject().world().Get<RenderSystem>().AddRenderer(*this);
}

void Renderer::OnDisable() {
  if (auto* render = gameObject().world().Find<RenderSystem>()) render->RemoveRenderer(*this);
}

}  // namespace engine
