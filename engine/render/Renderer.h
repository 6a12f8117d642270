#pragma once
// Base of everything drawn in the world pass: sprites, line strips, particles, trails.
// Enabled renderers on active objects register with the world's RenderSystem and are drawn
// by sorting layer, then order in layer, then depth (farther first, larger z is farther).

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {

class RenderContext;

class Renderer : public Component {
 public:
  int sortingLayer() const { return sortingLayer_; }
  void setSortingLayer(int layer) { sortingLayer_ = layer; }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }

  // Appends this renderer's triangles to the frame's batch.
  virtual void Render(RenderContext& context) = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderSystem;
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
  std::uint64_t registration_ = 0;  // tie-break: earlier registered draws first
};

}  // namespace engine
