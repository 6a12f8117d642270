#pragma once
// A shop item: a consumable the player buys with money, stocks, upgrades in the menu and uses
// in a single-player match. Item<T> holds the whole buy / use / upgrade flow; each item class
// answers what it costs, what it holds, how far it can be upgraded and what a use does. Stock
// and levels live in the progress record, so the menu and the match see the same counts.
//
// Each item is the scene singleton of its own class (T::instance), present once in a scene:
// the menu's shop panel buys and upgrades (no buyer), the single-player screen uses (the
// player's team as buyer). The scene sets the labels and the button; a label it leaves unset
// is skipped.

#include <cstdint>
#include <string>

#include "foundation/VoSingleton.h"

class Group;
class Human;
namespace engine {
class Button;
class Text;
}  // namespace engine

namespace item_detail {

// The player's fighter: the one on the buyer's current platform, or nullptr.
Human* FighterOf(const Group* buyer);
// A fighter that can be acted on: there, not dying, with health left.
bool Standing(const Human* fighter);
// The money on every screen that shows it: the single-player screen's and the menu's.
void RefreshMoney();
void ShowNumber(engine::Text* label, std::int64_t value);
// The efficiency template with every placeholder (shop.efficiencyPredicate) replaced.
std::string FillEfficiency(const std::string& plain, std::int32_t value);
// Whether the record's money covers `cost`; if so it is taken.
bool Pay(std::int64_t cost);
// Counts one use toward the used-item quest.
void CountUse();

}  // namespace item_detail

template <typename T>
class Item : public VoSingleton<T> {
 public:
  Item() { this->setReceivesUpdates(false); }

  Group* buyer = nullptr;  // the player's team; none in the menu
  engine::Text* priceText = nullptr;
  engine::Text* currentStock = nullptr;
  engine::Text* efficiency = nullptr;  // may be absent: the item then shows no upgrade
  engine::Text* upgradeCostText = nullptr;
  engine::Button* upgradeButton = nullptr;

  virtual std::int32_t itemPrice() const = 0;
  virtual std::int32_t getItemEffiency() const = 0;
  virtual std::int32_t getMaxLevel() const = 0;
  virtual std::int32_t getCurrentLevel() const = 0;
  virtual std::int32_t getCurrentStock() const = 0;
  virtual std::int32_t getUpgradeCost() const = 0;
  virtual void OnItemBuyed() = 0;
  // Uses one unit on the buyer's match. A use takes the unit from stock only when it takes
  // effect, and answers whether it did: a full quiver, a shield already up or a target
  // already frozen keep the unit.
  virtual bool OnItemUsed() = 0;
  virtual void OnUpgradeComplete() = 0;

  // Bound to the buttons.
  // Uses one unit; with none in stock, buys one and uses it.
  void UseItem() {
    if (getCurrentStock() <= 0) {
      BuyAndUsing();
      return;
    }
    if (OnItemUsed()) item_detail::CountUse();
    UpdateItem();
  }
  // Buys one unit, and uses it at once in a match. A unit bought so is not counted as a use.
  void BuyAndUsing() {
    if (item_detail::Pay(itemPrice())) {
      OnItemBuyed();
      if (buyer) OnItemUsed();
    }
    UpdateItem();
  }
  // Buys the next level.
  void Upgrade() {
    if (!item_detail::Pay(getUpgradeCost())) return;
    OnUpgradeComplete();
    UpdateUpgradeState();
    // The money paid shows at once.
    UpdateItem();
  }

  // The price, the stock and every money label on screen.
  void UpdateItem() {
    item_detail::ShowNumber(priceText, itemPrice());
    item_detail::ShowNumber(currentStock, getCurrentStock());
    item_detail::RefreshMoney();
  }
  // The efficiency, the upgrade cost and the upgrade button ("MAX" and off at the top level).
  void UpdateUpgradeState();

 protected:
  void OnStart() override {
    UpdateUpgradeState();
    item_detail::ShowNumber(priceText, itemPrice());
    item_detail::ShowNumber(currentStock, getCurrentStock());
  }

  Human* fighter() const { return item_detail::FighterOf(buyer); }

 private:
  // The efficiency label's authored text, taken on the first refresh: the template.
  std::string effiencyPlain;
};

namespace item_detail {
void ShowUpgrade(engine::Text* efficiency, std::string& plain, std::int32_t value,
                 engine::Text* upgradeCostText, engine::Button* upgradeButton,
                 std::int32_t upgradeCost, bool atTop);
}  // namespace item_detail

template <typename T>
void Item<T>::UpdateUpgradeState() {
  // An item without an efficiency label shows no upgrade: its cost is never asked.
  if (!efficiency) return;
  const bool atTop = getCurrentLevel() >= getMaxLevel();
  item_detail::ShowUpgrade(efficiency, effiencyPlain, getItemEffiency(), upgradeCostText,
                           upgradeButton, getUpgradeCost(), atTop);
}
