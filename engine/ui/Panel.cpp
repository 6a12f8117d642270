/*
 * Builds the shade, the card inside it and the title on the card, in that order, since each needs
 * its parent.
 */
#include "engine/ui/Panel.h"

#include "engine/ui/Image.h"

namespace engine {

Panel::Panel(GameObject& parent, const std::string& name, glm::vec2 cardSize,
             const std::string& title, const PanelStyle& style)
    : rows_(Stack::Axis::Down, style.padding, style.spacing) {
  root_ = &AddImage(parent, name, Placement::Fill(), style.shade).gameObject();
  card_ = &AddImage(*root_, "Card", Placement{.size = cardSize}, style.card).gameObject();
  // The title takes the stack's first band and with it the padding, so later rows follow at the
  // spacing.
  const Stack::Slot titleRow = rows_.Next(style.titleHeight);
  title_ = &AddLabel(*card_, "Title", titleRow.Place(0.f, cardSize.x - 2.f * style.padding), title,
                     style.title);
}

}  // namespace engine
