#pragma once
// A pressable widget. A press is a pointer (mouse or touch) going down on the button and up
// again over it; then onClick runs. While not interactable the button shows greyed (its
// target graphic is tinted with disabledColor) and ignores presses, but still covers what is
// below it.

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Button final : public Component {
 public:
  Button();

  bool interactable() const { return interactable_; }
  void setInteractable(bool interactable);

  Event<void()> onClick;

  // The graphic it tints; its own object's first graphic unless set.
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* graphic);

  Color normalColor = Color::White();
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};

  // Runs onClick when interactable (what a completed press does); false when blocked.
  bool Press();
  bool pressed() const { return pressed_; }

 protected:
  void OnEnable() override { ApplyTint(); }

 private:
  friend class EventSystem;
  void SetPressed(bool pressed);
  void ApplyTint();

  bool interactable_ = true;
  bool pressed_ = false;
  Ref<Graphic> target_;
};

}  // namespace engine
