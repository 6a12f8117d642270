#include "fighters/HitInterfaces.h"

#include <algorithm>

void IHitable::Forget(Weapon& weapon) {
  std::erase(nailedWeapons(), &weapon);
}
