#include "economy/ShieldItem.h"

#include "engine/core/GameObject.h"
#include "fighters/Human.h"
#include "fighters/Shield.h"

std::int32_t ShieldItem::getItemEffiency() const {
  return Levelled(config_rules::ShieldSeconds(*GameConfig::instance()),
                  &GameConfig::Shop::shieldDurationPerLevel);
}

bool ShieldItem::OnItemUsed() {
  Human* human = fighter();
  if (!item_detail::Standing(human) || !human->shield || human->shield->gameObject().activeSelf())
    return false;
  Spend();
  // The shield's own time is added by the fighter; the item gives what its levels add.
  human->EnableShield(Levelled(0, &GameConfig::Shop::shieldDurationPerLevel));
  return true;
}
