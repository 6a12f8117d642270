#pragma once
// Routes pointer presses (the primary mouse button and touches) to UI buttons in the frame's
// input phase, before any game code reads input. The hit goes to the topmost widget under the
// pointer across every canvas (higher sorting order first); a button gets the click when the
// pointer went down and came up over it.

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Button;
class Component;

class EventSystem final : public Subsystem {
 public:
  SubsystemOrder order() const override { return SubsystemOrder::UiEvents; }
  void Input() override { ProcessFrame(); }
  // Handles this frame's pointer input (later calls in the same frame do nothing).
  void ProcessFrame();
  // The topmost widget under a screen point across every canvas, or nullptr.
  Component* RaycastAll(glm::vec2 screen) const;
  // The button a hit belongs to (the widget's own or one above it), or nullptr.
  static Button* ButtonOf(Component* hit);
  // True when the pointer is over a widget (game code can ignore such touches).
  bool IsPointerOverUi(glm::vec2 screen) const { return RaycastAll(screen) != nullptr; }

 private:
  void Down(int pointer, glm::vec2 screen);
  void Up(int pointer, glm::vec2 screen);

  static constexpr int kPointers = 11;  // the mouse and ten fingers
  std::array<Ref<Button>, kPointers> pressed_{};
  std::uint64_t lastFrame_ = 0;
};

}  // namespace engine
