/*
 * Keeps a button's state and its graphic's tint in step: each setter changes the state, then calls
 * ApplyTint. EventSystem drives SetPressed and calls Press when a click completes.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

Button::Button() {
  setReceivesUpdates(false);
}

void Button::setInteractable(bool interactable) {
  interactable_ = interactable;
  // Otherwise a button disabled while held would look pressed once enabled again.
  if (!interactable) pressed_ = false;
  ApplyTint();
}

Graphic* Button::targetGraphic() const {
  if (Graphic* g = target_.get()) return g;
  return GetComponent<Graphic>();
}

void Button::setTargetGraphic(Graphic* graphic) {
  target_ = graphic;
  ApplyTint();
}

void Button::SetPressed(bool pressed) {
  pressed_ = pressed && interactable_;
  ApplyTint();
}

void Button::ApplyTint() {
  if (Graphic* g = targetGraphic())
    g->setTint(!interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor);
}

bool Button::Press() {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  onClick.Invoke();
  return true;
}

}  // namespace engine
