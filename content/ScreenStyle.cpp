/*
 * Builds the shared root canvas and the settings rows that pair a caption with a button.
 */
#include "content/ScreenStyle.h"

#include "engine/ui/Canvas.h"

namespace content::style {

engine::GameObject& Canvas(const char* name) {
  engine::GameObject& go = engine::GameObject::Create(name);
  auto& canvas = go.AddComponent<engine::Canvas>();
  canvas.referenceResolution = kDesign;
  canvas.matchWidthOrHeight = 0.5f;
  canvas.setSortingOrder(10);
  return go;
}

engine::Text& SwitchRow(engine::Panel& panel, const engine::Stack::Slot& row,
                        const std::string& caption, std::function<void()> onClick) {
  engine::AddLabel(panel.card(), caption + " caption", row.Place(-120.f, 200.f, 56.f), caption,
                   kCaptionLeft);
  // What comes back is the button's own label, not the caption on the left, so the caller can
  // rewrite it when the state changes.
  return engine::AddButton(panel.card(), row.Place(110.f, 200.f), caption, kQuiet,
                           std::move(onClick))
      .caption;
}

}  // namespace content::style
