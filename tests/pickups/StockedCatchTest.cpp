// A power-up that goes into an item's stock shows at once on that item's stock label.

#include <functional>

#include "GameScene.h"
#include "PickupFixture.h"
#include "economy/Items.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "fighters/Human.h"
#include "fighters/Shield.h"
#include "pickups/PowerUp.h"
#include "screens/UISinglePlayer.h"
#include "weapons/Equipment.h"

using namespace pickups_test;

namespace {

// StockLabel is public because the test's lambdas call it through a StockedCatch reference, which
// protected access would not allow even from the derived test class.
class StockedCatch : public PickupWorld {
 public:
  // An item of class T in the match, with its stock label.
  template <typename T>
  engine::Text& StockLabel() {
    engine::GameObject& canvas = Make("canvas");
    canvas.AddComponent<engine::Canvas>();
    T& item = Make("item").AddComponent<T>();
    item.currentStock = &testing_support::AddTestLabel(canvas);
    return *item.currentStock;
  }
};

TEST_F(StockedCatch, TheItemsStockLabelCountsTheCatch) {
  struct Case {
    const char* kind;
    // A lambda per row fixes the item class, since a template argument cannot be stored in the
    // table.
    std::function<engine::Text&(StockedCatch&)> label;
    int load;
    bool shieldUp;
  };
  const Case cases[] = {
      {"PArrow", [](StockedCatch& t) -> engine::Text& { return t.StockLabel<ArrowItem>(); }, 5,
       false},
      {"PShield", [](StockedCatch& t) -> engine::Text& { return t.StockLabel<ShieldItem>(); }, 1,
       true},
      {"Ice", [](StockedCatch& t) -> engine::Text& { return t.StockLabel<IceItem>(); }, 1, false},
  };
  Group& player = Team(ControlArea::Human, false);
  Group& computer = Team(ControlArea::Computer, true);
  Make("screen").AddComponent<UISinglePlayer>();
  fighters_test::Fighter self = Armed(ControlArea::Human, {-20.f, 0.f, 0.f}, &player, 1);
  Armed(ControlArea::Computer, {20.f, 0.f, 0.f}, &computer, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    engine::Text& label = c.label(*this);
    // The new item needs a frame before its label reads "0".
    Step();
    ASSERT_EQ(label.text(), "0");
    // The bow starts with one arrow, so asking for five more leaves none of its five slots free
    // and the caught arrow must go to stock. The shield row gets the same result from a shield
    // already up.
    self.human->weapon()->AddWeapon(c.load);
    if (c.shieldUp) self.human->EnableShield(0);
    PowerUp& p = Lend(c.kind, {0.f, 3.f, 0.f});
    p.ActiveEffect({0.f, 3.f, 0.f}, self.human);
    // No Step comes between the catch and this check, so the label has to change within
    // ActiveEffect itself.
    EXPECT_EQ(label.text(), "1");
  }
}

}  // namespace
