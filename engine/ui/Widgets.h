#pragma once
// Widgets made in one call each, from a placement: a bare one, a label, a coloured shape and a
// button with a caption. Each becomes the last child of `parent`.

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/render/Shape.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace engine {

class Button;
class Image;

struct TextStyle {
  float fontSize = 32.f;
  Color color = Color::White();
  TextAlign align = TextAlign::Center;
};

// What a captioned button is made of; the caption is for labels that change.
struct ButtonParts {
  Button& button;
  Image& image;
  Text& caption;
};

GameObject& AddWidget(GameObject& parent, const std::string& name, const Placement& place);

Text& AddLabel(GameObject& parent, const std::string& name, const Placement& place,
               const std::string& text, const TextStyle& style = {});

Image& AddImage(GameObject& parent, const std::string& name, const Placement& place,
                const Color& color, ShapeKind shape = ShapeKind::Rect);

// A coloured rect named after its caption, pressed to run `onClick`; the caption fills it.
ButtonParts AddButton(GameObject& parent, const Placement& place, const std::string& caption,
                      const Color& color, std::function<void()> onClick,
                      const TextStyle& style = {});

}  // namespace engine
