#pragma once
// A named picture for UI images: coloured shapes laid over each other inside a unit box, so a
// background or an icon needs no bitmap. An image that shows one stretches the box over its
// rect and draws the layers in order, each tinted by the image's colour.
//
// Sprites live in a registry by name for the whole world. The first request for a name reads
// resources/sprites/<name>.json; a missing or malformed file is logged once, naming the file,
// and the name then stands for no sprite (the image draws its plain colour).
//
// JSON: {"layers": [
//   {"shape": "rect", "at": [0.5, 0.5], "size": [1, 1], "color": "#20304aff"},
//   {"shape": "circle", "at": [0.8, 0.7], "size": [0.1, 0.1], "color": "#ffd060"},
//   {"shape": "polygon", "at": [0.5, 0.2], "size": [1, 0.4],
//    "points": [[-0.5, -0.5], [0.5, -0.5], [0, 0.5]], "color": "#3a6b40"}]}
// `at` is the layer's centre and `size` its extent, both in fractions of the box from its
// bottom-left corner; "size" defaults to the whole box, "at" to its middle. A circle's
// diameter is its width; polygon points are convex, in -0.5..0.5 of the layer's extent.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"
#include "engine/render/Shape.h"

namespace engine {

struct SpriteLayer {
  ShapeKind kind = ShapeKind::Rect;
  glm::vec2 at{0.5f, 0.5f};
  glm::vec2 size{1.f, 1.f};
  std::vector<glm::vec2> points;
  Color color = Color::White();
};

class Sprite {
 public:
  explicit Sprite(std::string name = "Sprite") : name_(std::move(name)) {}

  // The sprite of that name, read from its asset on first request; nullptr when there is
  // none or it cannot be read (said once).
  static const Sprite* Find(const std::string& name);
  // Registers (or replaces) a sprite from its JSON form; throws what the JSON reader throws.
  static const Sprite& Define(const std::string& name, const nlohmann::json& json);

  const std::string& name() const { return name_; }
  std::vector<SpriteLayer> layers;

 private:
  std::string name_;
};

void from_json(const nlohmann::json& j, Sprite& sprite);

}  // namespace engine
