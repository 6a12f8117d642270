/*
 * Draws a sprite by building its outline, cutting it to the material's fill, and transforming what
 * remains to pixels for the context to fill in one colour. Setters only store values and Render
 * rebuilds the outline, so changes show at the next draw. The material pointer refers to a shared
 * material, not owned here, or to the sprite's own instance.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"

namespace engine {

Color operator*(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

SpriteRenderer::SpriteRenderer() {
  setReceivesUpdates(false);
}
SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::SetRect(glm::vec2 size) {
  shape_.kind = ShapeKind::Rect;
  shape_.size = size;
}

void SpriteRenderer::SetCircle(float diameter, int segments) {
  shape_.kind = ShapeKind::Circle;
  shape_.size = {diameter, diameter};
  shape_.segments = segments;
}

void SpriteRenderer::SetCapsule(glm::vec2 size, int segments) {
  shape_.kind = ShapeKind::Capsule;
  shape_.size = size;
  shape_.segments = segments;
}

void SpriteRenderer::SetPolygon(std::vector<glm::vec2> points) {
  shape_.kind = ShapeKind::Polygon;
  shape_.points = std::move(points);
}

void SpriteRenderer::setSharedMaterial(Material* material) {
  material_ = material;
  // Ends any reference obtained from material(); its next call clones the new material.
  instance_.reset();
}

Material& SpriteRenderer::material() {
  if (!instance_) {
    instance_ = material_ ? material_->Clone() : std::make_unique<Material>("Default (Instance)");
    // Redirected so that EffectiveColor and Render read the copy too.
    material_ = instance_.get();
  }
  return *instance_;
}

Color SpriteRenderer::EffectiveColor() const {
  Color c = material_ ? material_->color() * color_ : color_;
  if (material_) c.a *= std::clamp(material_->GetFloat(Material::FadeId(), 1.f), 0.f, 1.f);
  return c;
}

void SpriteRenderer::Render(RenderContext& context) {
  const SDL_Color color = RenderContext::ToSdl(EffectiveColor());
  if (color.a == 0) return;
  std::vector<glm::vec2>& outline = context.scratchA();
  BuildOutline(shape_, outline);
  if (material_) {
    const float fill = material_->GetFloat(Material::FillId(), 1.f);
    if (fill < 1.f) {
      if (fill <= 0.f) return;
      float minX, maxX;
      OutlineBoundsX(outline, minX, maxX);
      // The cut is made in local space, so it turns with the object. An outline from -2 to 2 at
      // fill 0.25 is cut at x = -1. The clip swaps vector contents, so `outline` still names the
      // result.
      ClipOutlineRight(outline, minX + (maxX - minX) * fill, context.scratchB());
    }
  }
  const glm::mat4 m = context.worldToPixel() * transform().localToWorldMatrix();
  std::vector<glm::vec2>& pixels = context.scratchC();
  pixels.clear();
  for (const glm::vec2& p : outline) {
    glm::vec4 q = m * glm::vec4(p, 0.f, 1.f);
    pixels.emplace_back(q.x, q.y);
  }
  context.FillConvex(pixels.data(), pixels.size(), color);
}

}  // namespace engine
