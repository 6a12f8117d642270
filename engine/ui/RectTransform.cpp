#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Maps a parent's local layout space to canvas units: p -> origin + p * scale.
struct Map {
  glm::vec2 origin{0.f};
  glm::vec2 scale{1.f};
  glm::vec2 Apply(glm::vec2 p) const { return origin + p * scale; }
};

// Local rect of `rt` (in its parent's layout space) and the map its children use.
void Layout(const Transform& t, UiRect& rect, Map& map) {
  const Transform* parent = t.parent();
  const Canvas* canvas = t.gameObject().GetComponent<Canvas>();
  if (canvas || !parent) {
    rect = canvas ? canvas->rootRect() : UiRect{};
    map = Map{};
    if (canvas && canvas->mirroredX()) {  // x -> width - x: mirrored about the middle
      map.origin.x = rect.size.x;
      map.scale.x = -1.f;
    }
    return;
  }
  UiRect parentRect;
  Map parentMap;
  Layout(*parent, parentRect, parentMap);
  const RectTransform* rt = t.gameObject().GetComponent<RectTransform>();
  UiRect local = parentRect;
  glm::vec2 pivotPoint = parentRect.center();
  if (rt) {
    const glm::vec2 amin = parentRect.min + rt->anchorMin * parentRect.size;
    const glm::vec2 amax = parentRect.min + rt->anchorMax * parentRect.size;
    const glm::vec2 size = (amax - amin) + rt->sizeDelta;
    pivotPoint = amin + (amax - amin) * rt->pivot + rt->anchoredPosition;
    local.min = pivotPoint - size * rt->pivot;
    local.size = size;
  }
  // Scale (and the mirror of a turned-around widget) about the pivot.
  glm::vec2 s(t.localScale());
  if ((t.localRotation() * glm::vec3(1.f, 0.f, 0.f)).x < 0.f) s.x = -s.x;
  map.scale = parentMap.scale * s;
  map.origin = parentMap.Apply(pivotPoint) - pivotPoint * map.scale;
  rect = local;
}

}  // namespace

RectTransform::RectTransform() {
  setReceivesUpdates(false);
}

void RectTransform::Stretch() {
  anchorMin = {0.f, 0.f};
  anchorMax = {1.f, 1.f};
  sizeDelta = {0.f, 0.f};
  anchoredPosition = {0.f, 0.f};
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

UiRect RectTransform::canvasRect() const {
  UiRect local;
  Map map;
  Layout(transform(), local, map);
  // The widget's own rect is scaled by its own map (which includes its scale about its pivot).
  glm::vec2 a = map.Apply(local.min), b = map.Apply(local.max());
  UiRect out;
  out.min = glm::min(a, b);
  out.size = glm::abs(b - a);
  out.mirrored = map.scale.x < 0.f;
  return out;
}

Canvas* RectTransform::canvas() const {
  return gameObject().GetComponentInParent<Canvas>(true);
}

}  // namespace engine
