#pragma once
// A dialog panel: a shade over its whole parent with a card in the middle, the title at the
// card's top and rows stacked down the card below it. The panel is made switched on; switch
// `root()` to show or hide it. A Panel value only declares: the objects belong to the world,
// and the value may go once the rows are in.
//
//   Panel pause(canvas, "Pause panel", {520.f, 360.f}, "PAUSED", style);
//   AddButton(pause.card(), pause.AddRow(80.f).Place(0.f, 440.f), "Resume", orange, resume);

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"

namespace engine {

struct PanelStyle {
  Color shade{0.f, 0.f, 0.f, 0.5f};  // over what is behind the card
  Color card = Color::White();
  TextStyle title{.fontSize = 48.f};
  float titleHeight = 60.f;
  float padding = 20.f;  // from the card's top to the title, and the title's margin at the sides
  float spacing = 10.f;  // between rows that ask for no gap of their own
};

class Panel {
 public:
  Panel(GameObject& parent, const std::string& name, glm::vec2 cardSize, const std::string& title,
        const PanelStyle& style = {});

  GameObject& root() const { return *root_; }
  GameObject& card() const { return *card_; }
  Text& title() const { return *title_; }

  // The next row of the card, `height` tall, below the title or the row before.
  Stack::Slot AddRow(float height) { return rows_.Next(height); }
  Stack::Slot AddRow(float height, float gap) { return rows_.Next(height, gap); }

 private:
  GameObject* root_;
  GameObject* card_;
  Text* title_;
  Stack rows_;
};

}  // namespace engine
