#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderContext.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"

namespace engine {

void Image::setFillAmount(float amount) {
  fillAmount_ = std::isnan(amount) ? 0.f : std::clamp(amount, 0.f, 1.f);
}

void Image::DrawGraphic(RenderContext& context, const Canvas&, const UiRect& pixels) {
  if (pixels.size.x <= 0.f || pixels.size.y <= 0.f) return;
  if (type == Type::Filled && fillAmount_ <= 0.f) return;
  if (sprite_) {
    DrawSprite(context, pixels);
    return;
  }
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
  float minX = 0.f, maxX = 0.f;
  OutlineBoundsX(outline, minX, maxX);
  DrawOutline(context, pixels, pixels.size * 0.5f, drawColor(), minX, maxX);
}

void Image::DrawSprite(RenderContext& context, const UiRect& pixels) {
  const Color tint = drawColor();
  std::vector<glm::vec2>& outline = context.scratchA();
  for (const SpriteLayer& layer : sprite_->layers) {
    const glm::vec2 size = layer.size * pixels.size;
    if (layer.kind == ShapeKind::Polygon) {
      outline.assign(layer.points.begin(), layer.points.end());
      for (glm::vec2& p : outline) p *= size;
    } else {
      ShapeDesc sized;
      sized.kind = layer.kind;
      sized.size = size;
      BuildOutline(sized, outline);
    }
    // A mirrored widget shows its picture mirrored, as the world around it is.
    glm::vec2 at = layer.at;
    if (pixels.mirrored) {
      at.x = 1.f - at.x;
      for (glm::vec2& p : outline) p.x = -p.x;
    }
    const glm::vec2 centre = at * pixels.size;
    // Every layer of a picture fills to one line across the whole rect.
    const float left = -centre.x, right = pixels.size.x - centre.x;
    DrawOutline(context, pixels, centre, layer.color * tint, pixels.mirrored ? -right : left,
                pixels.mirrored ? -left : right);
  }
}

void Image::DrawOutline(RenderContext& context, const UiRect& pixels, glm::vec2 centre,
                        const Color& color, float minX, float maxX) {
  const SDL_Color sdl = RenderContext::ToSdl(color);
  if (sdl.a == 0) return;
  std::vector<glm::vec2>& outline = context.scratchA();
  if (type == Type::Filled && fillAmount_ < 1.f) {
    // Fill from the left as the player sees it; a mirrored widget fills from its right.
    const float limit = minX + (maxX - minX) * fillAmount_;
    if (pixels.mirrored)
      for (glm::vec2& p : outline) p.x = -p.x;
    ClipOutlineRight(outline, limit, context.scratchB());
    if (pixels.mirrored)
      for (glm::vec2& p : outline) p.x = -p.x;
  }
  // Local y is up; target pixels are y down, from the rect's top-left corner.
  const glm::vec2 origin{pixels.min.x + centre.x, pixels.min.y + pixels.size.y - centre.y};
  for (glm::vec2& p : outline) p = {origin.x + p.x, origin.y - p.y};
  context.FillConvex(outline.data(), outline.size(), sdl);
}

}  // namespace engine
