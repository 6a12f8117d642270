/*
 * Scales, draws and hit-tests one tree of widgets. scaleFactor links screen pixels to canvas units
 * and the other conversions build on it. DrawCanvas and Raycast go through the tree with the same
 * Walk, so the order in which widgets cover each other on screen is also the order in which they
 * take hits.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

Canvas::Canvas() {
  setReceivesUpdates(false);
}

void Canvas::OnEnable() {
  gameObject().world().Get<RenderSystem>().AddCanvas(*this);
  gameObject().world().Get<EventSystem>();  // presses reach buttons from the next frame on
}
void Canvas::OnDisable() {
  // Find, unlike Get, doesn't create the system, so disabling a canvas during teardown can't bring
  // a new one to life.
  if (auto* render = gameObject().world().Find<RenderSystem>()) render->RemoveCanvas(*this);
}

void Canvas::setWorldCamera(Camera* camera) {
  worldCamera_ = camera;
}

bool Canvas::mirroredX() const {
  const Camera* camera = worldCamera_.get();
  // The projection's x scale changes sign when the view is turned around x.
  return camera && camera->projectionMatrix()[0][0] < 0.f;
}

float Canvas::scaleFactor() const {
  const InputState& input = gameObject().world().input();
  const float w = static_cast<float>(std::max(input.screenWidth(), 1));
  const float h = static_cast<float>(std::max(input.screenHeight(), 1));
  const float rw = std::max(referenceResolution.x, 1.f), rh = std::max(referenceResolution.y, 1.f);
  const float match = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  // Blending logarithms makes opposite changes cancel out. With a 1280x720 reference and match
  // 0.5, a 2560x360 window gives 1 * 0.5 + -1 * 0.5 = 0, so a scale of 1, where averaging the
  // ratios 2 and 0.5 would give 1.25.
  const float logScale = std::log2(w / rw) * (1.f - match) + std::log2(h / rh) * match;
  return std::exp2(logScale);
}

// At scale 1.5 a 1920x1080 screen is 1280x720 units. When the window's shape differs from the
// reference, the size does too.
UiRect Canvas::rootRect() const {
  const InputState& input = gameObject().world().input();
  const float s = scaleFactor();
  UiRect r;
  r.size = {static_cast<float>(input.screenWidth()) / s,
            static_cast<float>(input.screenHeight()) / s};
  return r;
}

UiRect Canvas::ToTargetPixels(const UiRect& rect) const {
  const float s = scaleFactor();
  const float h = static_cast<float>(gameObject().world().input().screenHeight());
  UiRect out;
  out.size = rect.size * s;
  // With y turned downward, the rect's upper edge becomes its minimum. At scale 1.5 on a 1080
  // pixel high screen, a rect at y 20 and 100 high starts at 1080 - 120 * 1.5 = 900.
  out.min = {rect.min.x * s, h - (rect.min.y + rect.size.y) * s};
  out.mirrored = rect.mirrored;
  return out;
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screen) const {
  return screen / scaleFactor();
}

template <typename Visit>
void Canvas::Walk(const Transform& t, Visit& visit) const {
  const GameObject& object = t.gameObject();
  // Returning here skips the children as well, so one inactive object hides its whole subtree.
  if (!object.activeInHierarchy()) return;
  // A canvas nested below draws itself.
  if (const Canvas* inner = object.GetComponent<Canvas>(); inner && inner != this) return;
  visit(object);
  for (const Transform* child : t.children()) Walk(*child, visit);
}

void Canvas::DrawCanvas(RenderContext& context) {
  auto visit = [&](const GameObject& object) {
    // An object may carry several graphics; they are drawn in component order.
    for (const auto& component : object.components()) {
      auto* graphic = dynamic_cast<Graphic*>(component.get());
      if (!graphic || !graphic->isActiveAndEnabled()) continue;
      const RectTransform* rt = graphic->rectTransform();
      if (!rt) continue;
      graphic->DrawGraphic(context, *this, ToTargetPixels(rt->canvasRect()));
    }
  };
  Walk(transform(), visit);
}

Component* Canvas::Raycast(glm::vec2 screen) const {
  const glm::vec2 p = ScreenToCanvas(screen);
  // Overwritten by each later hit, so the walk ends with the one drawn last, which is on top.
  Component* hit = nullptr;
  auto visit = [&](const GameObject& object) {
    const RectTransform* rt = object.GetComponent<RectTransform>();
    if (!rt) return;
    for (const auto& component : object.components()) {
      Component* c = component.get();
      if (!c->isActiveAndEnabled()) continue;
      auto* graphic = dynamic_cast<Graphic*>(c);
      // A graphic takes hits only if its raycastTarget says so, while a button needs no graphic.
      // Interactability isn't asked, which is how a disabled button still covers what is below it.
      const bool target = graphic ? graphic->raycastTarget : dynamic_cast<Button*>(c) != nullptr;
      if (target && rt->canvasRect().Contains(p)) {
        hit = c;
        // Ends only this object's components; the walk goes on to objects drawn above it.
        break;
      }
    }
  };
  Walk(transform(), visit);
  return hit;
}

}  // namespace engine
