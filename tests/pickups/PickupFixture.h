#pragma once
// The fighter world with the pickups' pools: every power-up kind (four copies each) as a small
// trigger disc that falls one unit a second, a "PEffect" flash that ends by itself, an "Explosion",
// a homing arrow with its "SArrowExplosion", and arrows for the fighters' bows (five slots each).

#include <string>

#include "FighterFixture.h"

class PowerUp;
class PSuperArrow;

namespace pickups_test {

class PickupWorld : public fighters_test::FighterWorld {
 protected:
  void SetUp() override;
  std::string MorePools() override;

  // A copy of the power-up pool `kind`, lent and placed at `at`.
  PowerUp& Lend(const std::string& kind, glm::vec3 at);
  // A fighter whose bow has five slots, loaded with `load` arrows.
  fighters_test::Fighter Armed(ControlArea control, glm::vec3 at, Group* team, int load);
};

}  // namespace pickups_test
