#include "economy/HealthItem.h"

#include <stdexcept>

#include "fighters/Human.h"

std::int32_t HealthItem::getItemEffiency() const {
  return static_cast<std::int32_t>(IHuman::defaultHealth);
}

std::int32_t HealthItem::getUpgradeCost() const {
  throw std::logic_error("HealthItem has no upgrade");
}

void HealthItem::OnUpgradeComplete() {
  throw std::logic_error("HealthItem has no upgrade");
}

bool HealthItem::OnItemUsed() {
  // A dead fighter is not brought back, and a full one needs nothing.
  Human* human = fighter();
  if (!item_detail::Standing(human) || human->health() == IHuman::defaultHealth) return false;
  Spend();
  human->setHealth(IHuman::defaultHealth);
  return true;
}
