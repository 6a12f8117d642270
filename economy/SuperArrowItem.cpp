#include "economy/SuperArrowItem.h"

#include "fighters/Human.h"
#include "match/Group.h"
#include "pickups/PSuperArrow.h"
#include "services/VoPool.h"

std::int32_t SuperArrowItem::getItemEffiency() const {
  // The arrow's own lifetime counts the same sum.
  return Levelled(config_rules::SuperArrowSeconds(*GameConfig::instance()),
                  &GameConfig::Shop::superArrowDurationPerLevel);
}

bool SuperArrowItem::OnItemUsed() {
  Human* human = fighter();
  Group* target = buyer ? buyer->oppsite() : nullptr;
  // Asked before the pool lends one: an arrow with nowhere to start would be lost to it.
  if (!item_detail::Standing(human) || !human->superArrowPosition || !target) return false;
  PSuperArrow* arrow = VoPool::GetPool<PSuperArrow>("PSuperArrow", true, 5);
  if (!arrow) return false;
  Spend();
  arrow->setTarget(target);
  arrow->transform().setPosition(human->superArrowPosition->position());
  return true;
}
