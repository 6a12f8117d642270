#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderContext.h"

namespace engine {

void Image::setFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

void Image::DrawGraphic(RenderContext& context, const Canvas&, const UiRect& pixels) {
  const SDL_Color color = RenderContext::ToSdl(drawColor());
  if (color.a == 0 || pixels.size.x <= 0.f || pixels.size.y <= 0.f) return;
  std::vector<glm::vec2>& outline = context.scratchA();
  if (shape.kind == ShapeKind::Polygon) {
    BuildOutline(shape, outline);
    for (glm::vec2& p : outline) p *= pixels.size;
  } else {
    ShapeDesc sized;  // no points to copy
    sized.kind = shape.kind;
    sized.segments = shape.segments;
    sized.size = pixels.size;
    BuildOutline(sized, outline);
  }
  if (type == Type::Filled && fillAmount_ < 1.f) {
    if (fillAmount_ <= 0.f) return;
    // Fill from the left as the player sees it; a mirrored widget fills from its right.
    float minX, maxX;
    OutlineBoundsX(outline, minX, maxX);
    if (pixels.mirrored)
      for (glm::vec2& p : outline) p.x = -p.x;
    ClipOutlineRight(outline, minX + (maxX - minX) * fillAmount_, context.scratchB());
    if (pixels.mirrored)
      for (glm::vec2& p : outline) p.x = -p.x;
  }
  // Local y is up; target pixels are y down.
  const glm::vec2 centre = pixels.min + pixels.size * 0.5f;
  for (glm::vec2& p : outline) p = {centre.x + p.x, centre.y - p.y};
  context.FillConvex(outline.data(), outline.size(), color);
}

}  // namespace engine
