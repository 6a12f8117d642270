#include "economy/ArrowItem.h"

#include "fighters/Human.h"
#include "weapons/Equipment.h"

std::int32_t ArrowItem::getItemEffiency() const {
  return Levelled(0, &GameConfig::Shop::arrowPerLevel);
}

bool ArrowItem::OnItemUsed() {
  Human* human = fighter();
  Equipment* launcher = item_detail::Standing(human) ? human->weapon() : nullptr;
  if (!launcher || launcher->loadedCount() == GameConfig::instance()->bow.maxArrow) return false;
  // The launcher's limit may be below bow.maxArrow (its slots): a use that loads nothing keeps
  // the unit.
  const int before = launcher->loadedCount();
  launcher->AddWeapon(getItemEffiency());
  if (launcher->loadedCount() <= before) return false;
  Spend();
  return true;
}
