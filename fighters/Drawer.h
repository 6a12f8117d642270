#pragma once
// The aim indicator: a marker where the drag began, a marker at the drag point and a line
// between them, in the valid colour when releasing now would fire and in the error colour
// otherwise (too short a drag, or the fighter cooling down), as the fighter's launcher
// judges it. Hidden outside a drag.

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "fighters/IDrawer.h"

class IHuman;
namespace engine {
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

class Drawer : public engine::Component, public IDrawer {
 public:
  // Authored in the fighter template.
  IHuman* player = nullptr;
  engine::SpriteRenderer* init = nullptr;     // at the drag's start
  engine::SpriteRenderer* current = nullptr;  // at the drag point
  engine::LineRenderer* line = nullptr;       // two points, start to drag point
  engine::Color errorColor{1.f, 0.f, 0.f, 1.f};
  engine::Color validColor{0.f, 1.f, 0.f, 1.f};

  void BeginDrag(const glm::vec3& start) override;
  void Drag(const glm::vec3& start, const glm::vec3& current) override;
  void Release(const glm::vec3& start, const glm::vec3& current) override;
  void Deactive() override;
  engine::Transform& transform() const override { return Component::transform(); }

  // Whether a release of this drag would fire: the launcher's answer (Equipment::WouldFire).
  bool WouldFire(const glm::vec3& start, const glm::vec3& current) const;

 protected:
  void OnCreate() override;

 private:
  void Show(bool shown);
  void SetLine(const glm::vec3& from, const glm::vec3& to);
};
