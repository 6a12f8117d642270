#pragma once
// A coloured UI shape filling its rect: a rect by default, or a sprite shape (circle,
// capsule, polygon with points in -0.5..0.5 of the rect). A filled image draws only
// `fillAmount` of its width, from the left.

#include "engine/render/Shape.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image final : public Graphic {
 public:
  enum class Type { Simple, Filled };

  Type type = Type::Simple;
  ShapeDesc shape;  // size is ignored: the rect gives it

  float fillAmount() const { return fillAmount_; }
  // Limited to 0..1.
  void setFillAmount(float amount);

  void DrawGraphic(RenderContext& context, const Canvas& canvas, const UiRect& pixels) override;

 private:
  float fillAmount_ = 1.f;
};

}  // namespace engine
