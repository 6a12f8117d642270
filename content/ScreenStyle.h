#pragma once
// The look every screen shares (the match screens, the menu and its panels): a 16:9 canvas
// that scales with the window, one palette, the cards of the panels, and button handlers that
// reach their screen through a checked handle.

#include <functional>
#include <string>
#include <type_traits>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widgets.h"

namespace content::style {

// The layouts are drawn for 1280 x 720 canvas units.
inline constexpr glm::vec2 kDesign{1280.f, 720.f};
// The middle of the heads-up line, below the screen's top.
inline constexpr float kHudLine = -58.f;

inline constexpr engine::Color kInk{1.f, 1.f, 1.f, 1.f};
inline constexpr engine::Color kGold{1.f, 0.84f, 0.25f, 1.f};
inline constexpr engine::Color kDim{0.f, 0.f, 0.f, 0.55f};
inline constexpr engine::Color kCard{0.13f, 0.16f, 0.24f, 0.96f};
inline constexpr engine::Color kChip{0.f, 0.f, 0.f, 0.28f};
inline constexpr engine::Color kAction{0.95f, 0.6f, 0.2f, 1.f};
inline constexpr engine::Color kQuiet{0.36f, 0.42f, 0.55f, 1.f};
inline constexpr engine::Color kVideo{0.3f, 0.7f, 0.4f, 1.f};
// Small print beside the figures: what a row means, when the next day comes.
inline constexpr engine::Color kNote{0.75f, 0.8f, 0.9f, 1.f};

// The panels' cards: a title at the top, then rows 15 units apart unless a row says otherwise.
inline const engine::PanelStyle kPanel{.shade = kDim,
                                       .card = kCard,
                                       .title = {.fontSize = 56.f},
                                       .titleHeight = 70.f,
                                       .padding = 25.f,
                                       .spacing = 15.f};
// The main action of a panel reads larger.
inline constexpr engine::TextStyle kBigCaption{.fontSize = 38.f};
inline constexpr engine::TextStyle kCaptionLeft{.fontSize = 32.f, .align = engine::TextAlign::Left};
// Full-width buttons of a card.
inline constexpr float kButtonWidth = 440.f;

// A root canvas of the design size, drawn above the world.
engine::GameObject& Canvas(const char* name);

// A switch of a settings card: its caption on the left, the button showing its state on the
// right; the button's label is returned.
engine::Text& SwitchRow(engine::Panel& panel, const engine::Stack::Slot& row,
                        const std::string& caption, std::function<void()> onClick);

// A button's handler that reaches the screen through a checked handle.
template <typename Screen>
std::function<void()> OnScreen(Screen& screen, std::type_identity_t<void (*)(Screen&)> action) {
  engine::Ref<Screen> self = &screen;
  return [self, action] {
    if (Screen* s = self.get()) action(*s);
  };
}

}  // namespace content::style
