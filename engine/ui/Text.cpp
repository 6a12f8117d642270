/*
 * Draws a label: the font size becomes whole target pixels, the texture lays the text out at that
 * size, and the result is placed inside the rect. Layout comes first because alignment needs the
 * width and height it leaves behind.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"

namespace engine {

Text::Text() {
  raycastTarget = false;
}

void Text::DrawGraphic(RenderContext& context, const Canvas& canvas, const UiRect& pixels) {
  RenderSystem* render = gameObject().world().Find<RenderSystem>();
  if (!render) return;
  const int pixelSize = static_cast<int>(std::lround(fontSize * scale * canvas.scaleFactor()));
  if (pixelSize <= 0 || !texture_.Prepare(*render, text_, pixelSize)) return;
  const float w = static_cast<float>(texture_.width()), h = static_cast<float>(texture_.height());
  TextAlign align = alignment;
  // A turned-around label reads mirrored; its left edge is on the right.
  if (pixels.mirrored && align != TextAlign::Center)
    align = align == TextAlign::Left ? TextAlign::Right : TextAlign::Left;
  float x = pixels.min.x;
  // Text 60 wide in a rect 100 wide starts 20 in when centred, 40 when right-aligned. Wider text
  // gets a negative offset and sticks out.
  if (align == TextAlign::Center) x += (pixels.size.x - w) * 0.5f;
  if (align == TextAlign::Right) x += pixels.size.x - w;
  float y = pixels.min.y;
  if (verticalAlignment == TextVAlign::Middle) y += (pixels.size.y - h) * 0.5f;
  if (verticalAlignment == TextVAlign::Bottom) y += pixels.size.y - h;
  // Centring can leave half a pixel, so the corner is rounded.
  texture_.Draw(context, std::round(x), std::round(y), drawColor(), pixels.mirrored);
}

}  // namespace engine
