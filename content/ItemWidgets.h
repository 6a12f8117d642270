#pragma once
// The widgets of the six shop items: the single-player screen's drawer of use buttons (price
// and stock on each) and the menu shop panel's rows (buy and upgrade). Each builder makes the
// items themselves too, one of each class, on the widgets that show them.

class Group;
namespace engine {
class GameObject;
class Panel;
}  // namespace engine

namespace content {

// The drawer along the bottom of the player's side of `controlSide` (the canvas that mirrors
// with the world), sliding up shortly after the match starts; its tab shuts and opens it.
// The items act for `player`.
void BuildItemDrawer(engine::GameObject& controlSide, Group& player);

// The six rows of the menu's shop panel, below its title: what each item does at its level,
// the stock, a buy button with the price and an upgrade button with its cost.
void BuildShopRows(engine::Panel& shop);

}  // namespace content
