#pragma once
// A procedural sprite: a shape (rect, circle, capsule, convex polygon) in the object's local
// space, coloured by a material times its own tint.
//
// `sharedMaterial` points at a material that others may use too (a registry material lives
// for the run). `material()` gives this sprite its own copy on first call, as a health bar
// needs for its fill; after that the sprite uses the copy.

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"

namespace engine {

class SpriteRenderer final : public Renderer {
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;

  ShapeDesc& shape() { return shape_; }
  const ShapeDesc& shape() const { return shape_; }
  void SetRect(glm::vec2 size);
  void SetCircle(float diameter, int segments = 32);
  void SetCapsule(glm::vec2 size, int segments = 24);
  void SetPolygon(std::vector<glm::vec2> points);

  Material* sharedMaterial() const { return material_; }
  void setSharedMaterial(Material* material);
  // This sprite's own material (a copy of the shared one, made on first call).
  Material& material();

  const Color& color() const { return color_; }
  void setColor(const Color& c) { color_ = c; }

  // The colour it would draw with: material colour times tint, alpha scaled by "_Fade".
  Color EffectiveColor() const;

  void Render(RenderContext& context) override;

 private:
  ShapeDesc shape_;
  Material* material_ = nullptr;
  std::unique_ptr<Material> instance_;
  Color color_ = Color::White();
};

// Multiplies channel by channel.
Color operator*(const Color& a, const Color& b);

}  // namespace engine
