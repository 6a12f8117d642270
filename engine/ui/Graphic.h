#pragma once
// Base of drawn UI widgets (Image, Text): a colour, whether it takes pointer hits, and a tint
// that a button sets to show its state. Needs a RectTransform on its object.

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class RenderContext;
class Canvas;

class Graphic : public Component {
 public:
  Graphic() { setReceivesUpdates(false); }

  const Color& color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }
  bool raycastTarget = true;

  // Multiplies the colour; buttons grey their target through it.
  const Color& tint() const { return tint_; }
  void setTint(const Color& t) { tint_ = t; }
  Color drawColor() const;

  RectTransform* rectTransform() const { return GetComponent<RectTransform>(); }

  // Draws into `pixels`, the widget's rect in target pixels (top-left origin).
  virtual void DrawGraphic(RenderContext& context, const Canvas& canvas, const UiRect& pixels) = 0;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
};

}  // namespace engine
