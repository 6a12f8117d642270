/*
 * Freezes the opposing fighter, spending a unit only if that fighter stands and is not frozen yet.
 */
#include "economy/IceItem.h"

#include "fighters/Human.h"
#include "match/Group.h"

std::int32_t IceItem::getItemEffiency() const {
  return Levelled(config_rules::IceSeconds(*GameConfig::instance()),
                  &GameConfig::Shop::iceDurationPerLevel);
}

bool IceItem::OnItemUsed() {
  Human* target = buyer ? buyer->opponent() : nullptr;
  if (!item_detail::Standing(target) || target->isFreezen) return false;
  Spend();
  // Passes only what the levels add; getItemEffiency also counts the base seconds.
  target->Freezen(Levelled(0, &GameConfig::Shop::iceDurationPerLevel));
  return true;
}
