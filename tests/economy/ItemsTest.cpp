// The shop items: buying, using (from stock, or bought and used at once), upgrading, their
// labels, and the arrow rain's length.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "GameScene.h"
#include "content/MatchScreens.h"
#include "economy/Items.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "fighters/Human.h"
#include "fighters/Shield.h"
#include "match/HumanGroup.h"
#include "pickups/PSuperArrow.h"
#include "screens/UISinglePlayer.h"
#include "services/VoPool.h"
#include "tests/screens/ScreenFixture.h"
#include "weapons/Equipment.h"
#include "weapons/Weapon.h"

using namespace testing_support;

namespace {

enum class Kind { Health, Arrow, Shield, Ice, Homing, Rain };

const char* NameOf(Kind kind) {
  switch (kind) {
    case Kind::Health:
      return "health";
    case Kind::Arrow:
      return "arrow";
    case Kind::Shield:
      return "shield";
    case Kind::Ice:
      return "ice";
    case Kind::Homing:
      return "homing arrow";
    case Kind::Rain:
      return "arrow rain";
  }
  return "?";
}

// Two fielded teams standing still (the match answers "stands still", so nobody shoots or
// moves), and the items with their labels as a screen gives them.
class Items : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    GameConfig::Shop& shop = GameConfig::instance()->shop;
    shop.efficiencyPredicate = "{e}";
    shop.healthPrice = 40;
    shop.arrowPrice = 30;
    shop.shieldPrice = 35;
    shop.icePrice = 35;
    shop.arrowRainPrice = 50;
    shop.arrowPerLevel = 2;
    shop.arrowMaxLevel = 5;
    shop.shieldMaxLevel = 3;
    shop.shieldDurationPerLevel = 2;
    shop.shieldCostPerLevel = 70;
    shop.arrowCostPerLevel = 60;
    GameConfig::instance()->shield.duration = 4.f;
    player_ = &Team("player", ControlArea::Human, false);
    computer_ = &Team("computer", ControlArea::Computer, true);
    // Where the player's rain comes from: up on the left, aimed across.
    for (float x : {-7.f, -6.f, -5.f}) {
      engine::Transform& anchor = Make("rain").transform();
      anchor.setPosition({x, 6.f, 0.f});
      player_->arrowRains.push_back(&anchor);
    }
    Step(2);
    ConCreate::isGameOver = std::function<bool()>([] { return true; });
    canvas_ = &Make("canvas");
    canvas_->AddComponent<engine::Canvas>();
  }

  engine::Text& Label(const std::string& text = "") { return AddTestLabel(*canvas_, text); }

  // An item of class T with price, stock and money labels; in the match when `inMatch`.
  template <typename T>
  T& Build(bool inMatch, const std::string& efficiencyTemplate = "") {
    T& item = Make("item").AddComponent<T>();
    item.buyer = inMatch ? player_ : nullptr;
    item.priceText = &Label();
    item.currentStock = &Label();
    if (!efficiencyTemplate.empty()) {
      item.efficiency = &Label(efficiencyTemplate);
      item.upgradeCostText = &Label();
      engine::GameObject& button = Make("upgrade");
      button.AddComponent<engine::RectTransform>();
      item.upgradeButton = &button.AddComponent<engine::Button>();
    }
    Step();
    return item;
  }

  Human& Fighter(Group* team) {
    Human* human = team->currentGroup ? team->currentGroup->human() : nullptr;
    EXPECT_NE(human, nullptr);
    return *human;
  }

  Group* player_ = nullptr;
  Group* computer_ = nullptr;
  engine::GameObject* canvas_ = nullptr;
};

// What one press of an item's use or buy button does.
struct UseCase {
  const char* what;
  Kind kind;
  bool inMatch;
  int stock;
  double money;
  bool buyAndUse;  // the buy button (else the use button)
  std::function<void(Human& self, Human& target)> before;
  int expectStock;
  double expectMoney;
  int expectUsed;
  std::function<void(Human& self, Human& target)> check;
};

void Hurt(Human& h, Human&) {
  h.setHealth(40.f);
}

int& StockOf(Kind kind) {
  GameData& d = GameData::instance();
  switch (kind) {
    case Kind::Health:
      return d.healthStock;
    case Kind::Arrow:
      return d.arrowStock;
    case Kind::Shield:
      return d.shieldStock;
    case Kind::Ice:
      return d.iceStock;
    case Kind::Homing:
      return d.superArrowStock;
    case Kind::Rain:
      return d.arrowRainStock;
  }
  return d.healthStock;
}

bool ShieldUp(Human& h) {
  return h.shield && h.shield->gameObject().activeSelf();
}

class ItemUse : public Items, public ::testing::WithParamInterface<UseCase> {
 protected:
  // Builds the item, runs the press, and hands back the price label.
  template <typename T>
  engine::Text* Press(const UseCase& c) {
    T& item = Build<T>(c.inMatch);
    if (c.buyAndUse)
      item.BuyAndUsing();
    else
      item.UseItem();
    return item.priceText;
  }
};

TEST_P(ItemUse, TakesEffectOrKeepsTheUnit) {
  const UseCase& c = GetParam();
  Human& self = Fighter(player_);
  Human& target = Fighter(computer_);
  if (c.before) c.before(self, target);
  StockOf(c.kind) = c.stock;
  Data().money = c.money;
  Data().usedItem = 0;
  switch (c.kind) {
    case Kind::Health:
      Press<HealthItem>(c);
      break;
    case Kind::Arrow:
      Press<ArrowItem>(c);
      break;
    case Kind::Shield:
      Press<ShieldItem>(c);
      break;
    case Kind::Ice:
      Press<IceItem>(c);
      break;
    case Kind::Homing:
      Press<SuperArrowItem>(c);
      break;
    case Kind::Rain:
      Press<ArrowRainItem>(c);
      break;
  }
  EXPECT_EQ(StockOf(c.kind), c.expectStock) << NameOf(c.kind);
  EXPECT_EQ(Data().money, c.expectMoney);
  EXPECT_EQ(Data().usedItem, c.expectUsed);
  if (c.check) c.check(self, target);
}

// The homing arrows lent out, with the team each hunts.
std::vector<Group*> HomingTargets() {
  std::vector<Group*> targets;
  for (const auto& copy : *VoPool::Copies("PSuperArrow"))
    if (engine::GameObject* go = copy.get(); go && go->activeSelf())
      targets.push_back(go->GetComponent<PSuperArrow>()->target());
  return targets;
}

// Every homing arrow of the pool already in flight.
void LendAllHoming(Human&, Human&) {
  while (VoPool::GetPool<PSuperArrow>("PSuperArrow")) {
  }
}

// Loads the launcher to its limit.
void FillQuiver(Human& h, Human&) {
  h.weapon()->AddWeapon(100);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ItemUse,
    ::testing::Values(
        UseCase{"none in stock, too little money: nothing", Kind::Health, true, 0, 39, false, Hurt,
                0, 39, 0, [](Human& h, Human&) { EXPECT_EQ(h.health(), 40.f); }},
        UseCase{"none in stock: bought and used at once, not counted", Kind::Health, true, 0, 40,
                false, Hurt, 0, 0, 0, [](Human& h, Human&) { EXPECT_EQ(h.health(), 100.f); }},
        UseCase{"from stock on a hurt fighter", Kind::Health, true, 2, 0, false, Hurt, 1, 0, 1,
                [](Human& h, Human&) { EXPECT_EQ(h.health(), 100.f); }},
        UseCase{"full health: the unit is kept and no use counted", Kind::Health, true, 2, 0, false,
                nullptr, 2, 0, 0, nullptr},
        UseCase{"a dead fighter is not brought back", Kind::Health, true, 2, 0, false,
                [](Human& h, Human&) {
                  h.setHealth(0.f);
                  h.Death(false);
                },
                2, 0, 0, [](Human& h, Human&) { EXPECT_EQ(h.health(), 0.f); }},
        UseCase{"in the menu a use does nothing", Kind::Health, false, 2, 100, false, Hurt, 2, 100,
                0, nullptr},
        UseCase{"in the menu the buy button only adds a unit", Kind::Shield, false, 0, 100, true,
                nullptr, 1, 65, 0, [](Human& h, Human&) { EXPECT_FALSE(ShieldUp(h)); }},
        UseCase{"the shield goes up", Kind::Shield, true, 1, 0, false, nullptr, 0, 0, 1,
                [](Human& h, Human&) { EXPECT_TRUE(ShieldUp(h)); }},
        UseCase{"a shield already up keeps the unit", Kind::Shield, true, 1, 0, false,
                [](Human& h, Human&) { h.EnableShield(0); }, 1, 0, 0, nullptr},
        UseCase{"bought for a use that does nothing: the unit stays in stock", Kind::Shield, true,
                0, 35, true, [](Human& h, Human&) { h.EnableShield(0); }, 1, 0, 0, nullptr},
        UseCase{"the other side's fighter freezes", Kind::Ice, true, 1, 0, false, nullptr, 0, 0, 1,
                [](Human&, Human& other) { EXPECT_TRUE(other.isFreezen); }},
        UseCase{"a frozen target keeps the unit", Kind::Ice, true, 1, 0, false,
                [](Human&, Human& other) { other.Freezen(0); }, 1, 0, 0, nullptr},
        UseCase{"a dead target keeps the unit", Kind::Ice, true, 1, 0, false,
                [](Human&, Human& other) { other.Death(false); }, 1, 0, 0,
                [](Human&, Human& other) { EXPECT_FALSE(other.isFreezen); }},
        UseCase{"a full quiver keeps the unit", Kind::Arrow, true, 1, 0, false, FillQuiver, 1, 0, 0,
                nullptr},
        UseCase{"arrows: one loaded and two more", Kind::Arrow, true, 1, 0, false, nullptr, 0, 0, 1,
                [](Human& h, Human&) { EXPECT_EQ(h.weapon()->loadedCount(), 3); }},
        UseCase{"a homing arrow hunts the other team", Kind::Homing, true, 1, 0, false, nullptr, 0,
                0, 1,
                [](Human&, Human& other) {
                  EXPECT_THAT(HomingTargets(), ::testing::ElementsAre(other.group()->group()));
                }},
        UseCase{"no homing arrow free keeps the unit", Kind::Homing, true, 1, 0, false,
                LendAllHoming, 1, 0, 0, nullptr},
        UseCase{"a homing arrow does not leave a dead fighter", Kind::Homing, true, 1, 0, false,
                [](Human& h, Human&) { h.Death(false); }, 1, 0, 0,
                [](Human&, Human&) { EXPECT_TRUE(HomingTargets().empty()); }},
        UseCase{"a rain starts in a match", Kind::Rain, true, 1, 0, false, nullptr, 0, 0, 1,
                nullptr},
        UseCase{"no rain in the menu", Kind::Rain, false, 1, 0, false, nullptr, 1, 0, 0, nullptr}),
    [](const ::testing::TestParamInfo<UseCase>& p) { return "case" + std::to_string(p.index); });

TEST_F(Items, ArrowsAtLevelThreeAddSixUpToTheLimit) {
  Data().arrowLevel = 3;  // 3 x arrowPerLevel 2 = 6
  Data().arrowStock = 1;
  ArrowItem& item = Build<ArrowItem>(true);
  EXPECT_EQ(item.getItemEffiency(), 6);
  Equipment* launcher = Fighter(player_).weapon();
  ASSERT_EQ(launcher->loadedCount(), 1);
  item.UseItem();
  EXPECT_EQ(launcher->loadedCount(), 5);  // the launcher's limit cuts the rest
  EXPECT_EQ(Data().arrowStock, 0);
}

TEST_F(Items, TheLabelsShowPriceStockAndTheMoneyAfterEveryPress) {
  Data().money = 100;
  ShieldItem& item = Build<ShieldItem>(false);
  EXPECT_EQ(TextOf(item.priceText), "35");
  EXPECT_EQ(TextOf(item.currentStock), "0");
  item.BuyAndUsing();
  EXPECT_EQ(TextOf(item.currentStock), "1");
  item.BuyAndUsing();
  item.BuyAndUsing();  // 30 left: not enough, nothing bought, the labels refreshed all the same
  EXPECT_EQ(TextOf(item.currentStock), "2");
  EXPECT_EQ(Data().money, 30);
}

// What an upgrade press shows.
struct UpgradeCase {
  const char* what;
  int level;
  double money;
  std::string efficiencyTemplate;
  int expectLevel;
  double expectMoney;
  std::string expectEfficiency;
  std::string expectCost;
  bool expectInteractable;
};

class ItemUpgrade : public Items, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(ItemUpgrade, PaysTheLevelAndShowsTheNext) {
  const UpgradeCase& c = GetParam();
  Data().shieldLevel = c.level;
  Data().money = c.money;
  ShieldItem& item = Build<ShieldItem>(false, c.efficiencyTemplate);
  item.Upgrade();
  EXPECT_EQ(Data().shieldLevel, c.expectLevel);
  EXPECT_EQ(Data().money, c.expectMoney);
  EXPECT_EQ(TextOf(item.efficiency), c.expectEfficiency);
  EXPECT_EQ(TextOf(item.upgradeCostText), c.expectCost);
  EXPECT_EQ(item.upgradeButton->interactable(), c.expectInteractable);
}

// shield.duration 4 s, 2 s a level, 70 a level, at most level 3.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemUpgrade,
    ::testing::Values(
        UpgradeCase{"level 1 to 2", 1, 100, "Lasts {e} s", 2, 30, "Lasts 8 s", "140", true},
        UpgradeCase{"too little money", 1, 69, "Lasts {e} s", 1, 69, "Lasts 6 s", "70", true},
        UpgradeCase{"to the top: MAX and off", 2, 140, "Lasts {e} s", 3, 0, "Lasts 10 s", "MAX",
                    false},
        UpgradeCase{"a template without the placeholder shows as it is", 1, 100, "Lasts long", 2,
                    30, "Lasts long", "140", true},
        UpgradeCase{"the placeholder twice", 1, 0, "{e} s, {e} s", 1, 0, "6 s, 6 s", "70", true}),
    [](const ::testing::TestParamInfo<UpgradeCase>& p) {
      return "case" + std::to_string(p.index);
    });

TEST_F(Items, AtTheTopLevelTheButtonIsOffFromTheFirstFrame) {
  Data().shieldLevel = 3;
  ShieldItem& item = Build<ShieldItem>(false, "{e}");
  EXPECT_EQ(TextOf(item.upgradeCostText), "MAX");
  EXPECT_FALSE(item.upgradeButton->interactable());
}

TEST_F(Items, TheUpgradeCostGrowsWithTheLevel) {
  ArrowItem& item = Build<ArrowItem>(false);
  for (int level : {1, 4}) {
    Data().arrowLevel = level;
    EXPECT_EQ(item.getUpgradeCost(), 60 * level);
  }
}

TEST_F(Items, APaidUpgradeShowsTheMoneyLeftOnTheScreen) {
  Data().money = 500;
  UISinglePlayer& screen = content::BuildSinglePlayerScreen(*match_, *player_, *computer_);
  Step();
  ShieldItem& item = Build<ShieldItem>(false, "{e}");
  item.Upgrade();
  EXPECT_EQ(TextOf(screen.moneyText), "430");
}

// ---- The arrow rain.

// Counts the frames in which rain arrows left their anchors: one a volley.
class Rain : public Items {
 protected:
  // The match is in play, with no computer fire to be taken for the rain's.
  void SetUp() override {
    Items::SetUp();
    if (HumanGroup* platform = computer_->currentGroup) platform->gameObject().SetActive(false);
    ConCreate::isGameOver = std::function<bool()>([this] { return paused_; });
  }

  bool paused_ = false;
  struct Run {
    int volleys = 0;
    int arrows = 0;
    double lastVolley = -1.0;  // seconds after the use
    double ended = -1.0;       // when the rain's handle went empty
  };

  // Uses the item, then watches for `seconds` in frames of `dt`.
  // `during(t)` runs before each frame, `t` seconds after the use.
  Run Watch(ArrowRainItem& item, float dt, double seconds,
            const std::function<void(double)>& during = nullptr) {
    Run run;
    const auto* copies = VoPool::Copies("Arrow");
    std::set<const engine::GameObject*> flying;
    bool before = true;  // what flew before the use is not this rain's
    const double start = world().time().time;
    auto look = [&] {
      int fresh = 0;
      std::set<const engine::GameObject*> now;
      for (const auto& copy : *copies) {
        engine::GameObject* go = copy.get();
        Weapon* arrow = go ? go->GetComponent<Weapon>() : nullptr;
        if (!go || !go->activeSelf() || !arrow || !arrow->released) continue;
        now.insert(go);
        if (!flying.contains(go)) ++fresh;
      }
      flying = std::move(now);
      if (before) return;
      if (fresh > 0) {
        ++run.volleys;
        run.arrows += fresh;
        run.lastVolley = world().time().time - start;
      }
      if (!item.currentEffect && run.ended < 0.0) run.ended = world().time().time - start;
    };
    look();
    before = false;
    item.UseItem();
    look();  // the first volley goes with the use
    while (world().time().time - start < seconds) {
      if (during) during(world().time().time - start);
      Step(1, dt);
      look();
    }
    return run;
  }
};

TEST_F(Rain, LastsItsSecondsAtAnyFrameRate) {
  GameConfig::instance()->arrowRain = {.duration = 4, .frequency = 3, .delay = 0.7f};
  GameConfig::instance()->shop.arrowRainDurationPerLevel = 1;  // level 1: 5 s
  for (float dt : {1.f / 60.f, 1.f / 30.f}) {
    SCOPED_TRACE(dt);
    Data().arrowRainStock = 1;
    ArrowRainItem& item = Build<ArrowRainItem>(true);
    const Run run = Watch(item, dt, 6.5);
    // Volleys at 0, 0.7, ..., 4.9 s; the rain ends at the next one's time.
    EXPECT_EQ(run.volleys, 8);
    EXPECT_EQ(run.arrows, 24);
    EXPECT_NEAR(run.lastVolley, 4.9, dt + 1e-3);
    EXPECT_NEAR(run.ended, 5.6, dt + 1e-3);
    world().Destroy(item.gameObject());
    Step();
  }
}

// Paused from 1 s to 3 s: no volley in the pause, and the rain's five seconds of play end
// two seconds later than they would have.
TEST_F(Rain, APausedMatchHoldsTheRain) {
  GameConfig::instance()->arrowRain = {.duration = 4, .frequency = 1, .delay = 0.6f};
  GameConfig::instance()->shop.arrowRainDurationPerLevel = 1;  // level 1: 5 s
  Data().arrowRainStock = 1;
  ArrowRainItem& item = Build<ArrowRainItem>(true);
  const Run run = Watch(item, 1.f / 60.f, 8.5, [this](double t) { paused_ = t >= 1.0 && t < 3.0; });
  // Volleys at 0, 0.6, ..., 4.8 s of play: nine, the last at 6.8 s of the clock; the rain
  // ends at the next one's time.
  EXPECT_EQ(run.volleys, 9);
  EXPECT_NEAR(run.lastVolley, 6.8, 0.04);
  EXPECT_NEAR(run.ended, 7.4, 0.04);
}

TEST_F(Rain, ASecondUseRestartsItAtFullLengthForASecondUnit) {
  GameConfig::instance()->arrowRain = {.duration = 2, .frequency = 1, .delay = 0.6f};
  GameConfig::instance()->shop.arrowRainDurationPerLevel = 0;  // 2 s
  Data().arrowRainStock = 2;
  ArrowRainItem& item = Build<ArrowRainItem>(true);
  item.UseItem();
  Step(60);  // one second in
  const Run run = Watch(item, 1.f / 60.f, 3.0);
  EXPECT_EQ(Data().arrowRainStock, 0);
  // The restarted rain runs two more seconds: volleys at 0, 0.6, 1.2 and 1.8 after the second
  // use, and it ends at the next one's time.
  EXPECT_NEAR(run.lastVolley, 1.8, 0.02);
  EXPECT_NEAR(run.ended, 2.4, 0.02);
}

}  // namespace
