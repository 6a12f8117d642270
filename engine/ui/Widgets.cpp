/*
 * Builds UI objects in layers. The bare widget is a named object with a RectTransform, and a label
 * or an image is that widget plus one component. A button is an image with a Button on the same
 * object and a label as its child.
 */
#include "engine/ui/Widgets.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace engine {

GameObject& AddWidget(GameObject& parent, const std::string& name, const Placement& place) {
  GameObject& go = GameObject::Create(name);
  go.transform().SetParent(&parent.transform(), false);
  place.ApplyTo(go.AddComponent<RectTransform>());
  return go;
}

Text& AddLabel(GameObject& parent, const std::string& name, const Placement& place,
               const std::string& text, const TextStyle& style) {
  Text& label = AddWidget(parent, name, place).AddComponent<Text>();
  label.setText(text);
  // Scale and vertical alignment are not part of the style and keep the defaults of Text, 1 and
  // Middle.
  label.fontSize = style.fontSize;
  label.setColor(style.color);
  label.alignment = style.align;
  return label;
}

Image& AddImage(GameObject& parent, const std::string& name, const Placement& place,
                const Color& color, ShapeKind shape) {
  Image& image = AddWidget(parent, name, place).AddComponent<Image>();
  image.setColor(color);
  image.shape.kind = shape;
  return image;
}

ButtonParts AddButton(GameObject& parent, const Placement& place, const std::string& caption,
                      const Color& color, std::function<void()> onClick, const TextStyle& style) {
  // The caption also names the object; changing the label's text later leaves that name as it was.
  Image& image = AddImage(parent, caption, place, color);
  Button& button = image.gameObject().AddComponent<Button>();
  button.onClick.Add(std::move(onClick));
  Text& text = AddLabel(image.gameObject(), "Caption", Placement::Fill(), caption, style);
  return {button, image, text};
}

}  // namespace engine
