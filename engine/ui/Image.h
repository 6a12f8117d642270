#pragma once
// A coloured UI shape filling its rect: a rect by default, or a sprite shape (circle,
// capsule, polygon with points in -0.5..0.5 of the rect). It may show a named picture
// (Sprite) instead, stretched over the rect and tinted by the colour. A filled image draws
// only `fillAmount` of its width, from the left.

#include "engine/render/Shape.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

class Image final : public Graphic {
 public:
  enum class Type { Simple, Filled };

  Type type = Type::Simple;
  ShapeDesc shape;  // size is ignored: the rect gives it

  // The picture shown instead of the shape, or nullptr. Sprites live for the world.
  const Sprite* sprite() const { return sprite_; }
  void setSprite(const Sprite* sprite) { sprite_ = sprite; }

  float fillAmount() const { return fillAmount_; }
  // Limited to 0..1.
  void setFillAmount(float amount);

  void DrawGraphic(RenderContext& context, const Canvas& canvas, const UiRect& pixels) override;

 private:
  // Draws the convex outline in context.scratchA(), given around `centre` (pixels from the
  // rect's bottom-left, y up), clipped to the fill running from minX to maxX of it.
  void DrawOutline(RenderContext& context, const UiRect& pixels, glm::vec2 centre,
                   const Color& color, float minX, float maxX);
  void DrawSprite(RenderContext& context, const UiRect& pixels);

  float fillAmount_ = 1.f;
  const Sprite* sprite_ = nullptr;
};

}  // namespace engine
