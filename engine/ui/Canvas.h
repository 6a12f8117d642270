#pragma once
// The root of a UI tree. Widgets below it are laid out in canvas units: a reference
// resolution scaled to the window (blending width and height matching by
// `matchWidthOrHeight`, 0 width, 1 height). Canvases draw after the world, in increasing
// `sortingOrder`; inside a canvas, parents before children and siblings in order, so later
// ones are on top and win hit tests.
//
// A canvas drawn for a camera (`setWorldCamera`) follows that camera's left-right mirror:
// while the camera's projection turns x around, the whole layout is mirrored about the
// screen's middle, as the world is, and its labels read mirrored unless they are turned
// around themselves. Without a camera the canvas overlays the screen as laid out, whatever
// the cameras do.

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Camera;
class RenderContext;
class Graphic;
class Button;

class Canvas final : public Component {
 public:
  Canvas();

  glm::vec2 referenceResolution{1280.f, 720.f};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  Camera* worldCamera() const { return worldCamera_.get(); }
  void setWorldCamera(Camera* camera);
  // Whether the layout is mirrored left-right now: it follows a camera whose view is.
  bool mirroredX() const;

  // Screen pixels per canvas unit.
  float scaleFactor() const;
  // The whole canvas, in canvas units.
  UiRect rootRect() const;
  // A canvas rect in target pixels (top-left origin, y down) and back for points.
  UiRect ToTargetPixels(const UiRect& rect) const;
  glm::vec2 ScreenToCanvas(glm::vec2 screen) const;

  // The topmost graphic under a screen point (pixels, bottom-left origin) that takes hits, or
  // the topmost button there; nullptr when nothing is hit.
  Component* Raycast(glm::vec2 screen) const;

  void DrawCanvas(RenderContext& context);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <typename Visit>
  void Walk(const Transform& t, Visit& visit) const;
  int sortingOrder_ = 0;
  Ref<Camera> worldCamera_;
};

}  // namespace engine
