#pragma once
// How a window's coordinates reach the game. SDL reports window sizes and the mouse in window
// points, the renderer draws in pixels (more of them per point on a high-density display),
// and the game's screen is the letterboxed picture inside, in pixels with the origin at its
// bottom-left corner, y up. Points over the bars map outside the screen (negative, or beyond
// its size), so a drag that leaves the picture keeps going.

#include <glm/vec2.hpp>

#include "engine/render/Letterbox.h"

namespace engine {

class WindowMapping {
 public:
  WindowMapping() = default;
  WindowMapping(int windowWidth, int windowHeight, int outputWidth, int outputHeight, float aspect);

  // The picture in drawable pixels; its size is the game's screen size.
  const Letterbox& picture() const { return picture_; }
  int windowWidth() const { return windowWidth_; }
  int windowHeight() const { return windowHeight_; }
  int outputWidth() const { return outputWidth_; }
  int outputHeight() const { return outputHeight_; }

  // A point in window coordinates (SDL's mouse events), origin top-left.
  glm::vec2 FromWindowPoint(float x, float y) const;
  // A point in fractions of the window (SDL's touch events), origin top-left.
  glm::vec2 FromWindowFraction(float x, float y) const;
  // Where a screen point lies in window coordinates.
  glm::vec2 ToWindowPoint(glm::vec2 screen) const;

 private:
  // The drawable pixel at a point in drawable pixels, as a screen point.
  glm::vec2 FromPixel(float x, float y) const;

  int windowWidth_ = 1, windowHeight_ = 1;
  int outputWidth_ = 1, outputHeight_ = 1;
  Letterbox picture_{0, 0, 1, 1};
};

}  // namespace engine
