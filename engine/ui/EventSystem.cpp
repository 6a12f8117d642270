/*
 * Turns mouse and touch changes into button presses. Down remembers the button under a pointer in
 * that pointer's slot of pressed_, and Up empties the slot and clicks if the same button is still
 * under the pointer. Both find the button with RaycastAll and ButtonOf.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace engine {

void EventSystem::ProcessFrame() {
  const std::uint64_t frame = world_->time().frameCount;
  // A second pass over the same input would handle each press twice.
  if (frame == lastFrame_) return;
  lastFrame_ = frame;
  const InputState& input = world_->input();
  if (input.mouseButtonDown(0)) Down(0, input.mousePosition());
  if (input.mouseButtonUp(0)) Up(0, input.mousePosition());
  for (const Touch& touch : input.touches()) {
    // Slot 0 is the mouse and finger n uses slot n + 1, so finger 9 takes the last slot, 10, and
    // higher ids would run past the array.
    if (touch.fingerId < 0 || touch.fingerId + 1 >= kPointers) continue;
    if (touch.phase == TouchPhase::Began) Down(touch.fingerId + 1, touch.position);
    if (touch.phase == TouchPhase::Ended) Up(touch.fingerId + 1, touch.position);
    if (touch.phase == TouchPhase::Canceled) {
      const size_t pointer = static_cast<size_t>(touch.fingerId) + 1;
      // A canceled touch releases the button's look without calling Press, so no click follows.
      if (Button* b = pressed_[pointer].get()) b->SetPressed(false);
      pressed_[pointer] = nullptr;
    }
  }
}

Component* EventSystem::RaycastAll(glm::vec2 screen) const {
  RenderSystem* render = world_->Find<RenderSystem>();
  if (!render) return nullptr;
  Component* best = nullptr;
  int bestOrder = 0;
  for (Canvas* canvas : render->canvases()) {
    if (best && canvas->sortingOrder() < bestOrder) continue;
    if (Component* hit = canvas->Raycast(screen)) {
      // Same order: a later canvas draws on top.
      best = hit;
      bestOrder = canvas->sortingOrder();
    }
  }
  return best;
}

Button* EventSystem::ButtonOf(Component* hit) {
  if (!hit) return nullptr;
  if (auto* button = dynamic_cast<Button*>(hit)) return button;
  return hit->GetComponentInParent<Button>();
}

void EventSystem::Down(int pointer, glm::vec2 screen) {
  Button* button = ButtonOf(RaycastAll(screen));
  // Dropped only after the hit is settled, so a press on a disabled button doesn't fall through to
  // one beneath.
  if (button && !button->interactable()) button = nullptr;
  pressed_[static_cast<size_t>(pointer)] = button;
  if (button) button->SetPressed(true);
}

void EventSystem::Up(int pointer, glm::vec2 screen) {
  Button* pressed = pressed_[static_cast<size_t>(pointer)].get();
  // Emptied before Press, so onClick handlers run with this pointer already released.
  pressed_[static_cast<size_t>(pointer)] = nullptr;
  if (!pressed) return;
  pressed->SetPressed(false);
  // Buttons are compared, not the widgets hit, so going down on a label and up on the background
  // of one button still clicks. Press checks again whether the button is interactable, since that
  // may have changed while it was held.
  if (ButtonOf(RaycastAll(screen)) == pressed) pressed->Press();
}

}  // namespace engine
