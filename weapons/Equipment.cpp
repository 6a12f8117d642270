#include "weapons/Equipment.h"

void Equipment::AddWeapon(int amount) {
  if (amount > 0) loaded_ += amount;
}
