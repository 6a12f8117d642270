/*
 * Holds the parts of the item flow that do not depend on the item's type, called from the Item
 * template. Paying and counting change the progress record directly, and money labels follow only
 * when RefreshMoney is called.
 */
#include "economy/Item.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "fighters/Human.h"
#include "foundation/VoString.h"
#include "match/GameConfig.h"
#include "match/Group.h"
#include "match/HumanGroup.h"
#include "persistence/GameData.h"
#include "screens/TimeSpanText.h"
#include "screens/UIMenu.h"
#include "screens/UISinglePlayer.h"

namespace item_detail {

// A null buyer, as in the menu, or a team without a current platform gives nullptr, so callers
// test the result.
Human* FighterOf(const Group* buyer) {
  HumanGroup* platform = buyer ? buyer->currentGroup : nullptr;
  return platform ? platform->human() : nullptr;
}

bool Standing(const Human* fighter) {
  return fighter && fighter->health() > 0.f && !fighter->dying();
}

void RefreshMoney() {
  if (UISinglePlayer* screen = UISinglePlayer::instance.get())
    if (screen->moneyText) screen->moneyText->setText(WholeDigits(GameData::instance().money));
  if (UIMenu* menu = UIMenu::instance.get()) menu->UpdateMoney();
}

void ShowNumber(engine::Text* label, std::int64_t value) {
  if (label) label->setText(std::to_string(value));
}

std::string FillEfficiency(const std::string& plain, std::int32_t value) {
  return VoString::replace(plain, GameConfig::instance()->shop.efficiencyPredicate,
                           std::to_string(value));
}

bool Pay(std::int64_t cost) {
  GameData& data = GameData::instance();
  // Having exactly the cost is enough: 50 against a cost of 50 leaves 0. When it falls short,
  // nothing is taken.
  if (data.money < static_cast<double>(cost)) return false;
  data.money -= static_cast<double>(cost);
  return true;
}

void CountUse() {
  GameData::instance().usedItem += 1;
}

void ShowUpgrade(engine::Text* efficiency, std::string& plain, std::int32_t value,
                 engine::Text* upgradeCostText, engine::Button* upgradeButton,
                 std::int32_t upgradeCost, bool atTop) {
  // Kept before the first overwrite, because the label then loses its placeholder and later values
  // could not be filled in.
  if (plain.empty()) plain = efficiency->text();
  efficiency->setText(FillEfficiency(plain, value));
  ShowNumber(upgradeCostText, upgradeCost);
  // Below the top level the button is left as it is; nothing here switches it back on.
  if (!atTop) return;
  if (upgradeButton) upgradeButton->setInteractable(false);
  if (upgradeCostText) upgradeCostText->setText("MAX");
}

}  // namespace item_detail
