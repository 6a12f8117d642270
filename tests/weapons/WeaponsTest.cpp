// Launchers, projectiles and their effects: the drag and the draw, loading up to the cap,
// volleys, the flight, contacts with surfaces and fighters, nailing, reclaiming from a full
// pool, the bottle's blast, the hit effect's lifetime, and steady play without allocation.

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "AllocationCounter.h"
#include "TestWorld.h"
#include "engine/app/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Template.h"
#include "fighters/BodyPath.h"
#include "fighters/Drawer.h"
#include "fighters/Human.h"
#include "match/ConCreate.h"
#include "match/GameConfig.h"
#include "match/Group.h"
#include "match/HumanGroup.h"
#include "pickups/Blood.h"
#include "pickups/Bomb.h"
#include "services/VoPool.h"
#include "services/VoPoolInitiator.h"
#include "weapons/LauncherKinds.h"
#include "weapons/Weapon.h"

using namespace testing_support;

namespace {

// A projectile whose contact handling a test can run directly, without a physics step.
template <typename W>
struct Probe : W {
  using Weapon::Contact;
};
using ArrowProbe = Probe<Arrow>;
using TenisProbe = Probe<Tenis>;
using BottleProbe = Probe<Generade>;

// A surface that records what the projectiles and blasts do to it.
struct FakeSurface : engine::Component, IHitable, IForceable, IDamageable {
  float offset = 0.f;
  bool child = false;
  std::vector<Weapon*> nailed;
  int pushes = 0;
  glm::vec3 pushAt{0.f}, pushDirection{0.f};
  float pushMultiple = 0.f;
  int damages = 0;

  FakeSurface() {
    setReceivesUpdates(false);
    nailed.reserve(16);
  }
  float hitOffset() const override { return offset; }
  bool applyChild() const override { return child; }
  std::vector<Weapon*>& nailedWeapons() override { return nailed; }
  void Clear() override { nailed.clear(); }
  engine::Rigidbody* body() override { return GetComponent<engine::Rigidbody>(); }
  void ApplyForce(const glm::vec3& at, const glm::vec3& direction, float multiple) override {
    ++pushes;
    pushAt = at;
    pushDirection = direction;
    pushMultiple = multiple;
  }
  bool ApplyDamage() override {
    ++damages;
    return false;
  }
  engine::GameObject& damageableObject() override { return gameObject(); }
};

struct Fighter {
  Human* human = nullptr;
  Bow* bow = nullptr;
  engine::Transform* controller = nullptr;
  engine::Transform* ikMin = nullptr;
  engine::Transform* ikDirection = nullptr;
};

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

int ActiveCopies(const char* key) {
  int n = 0;
  for (const auto& copy : *VoPool::Copies(key)) n += copy->activeSelf() ? 1 : 0;
  return n;
}

class Weapons : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    config_ = GameConfig::instance();  // the game's own asset, tuned below
    ASSERT_NE(config_, nullptr);
    config_->bow.maxArrow = 3;
    config_->bow.minDrag = 0.5f;
    config_->bow.maxStretch = 0.35f;
    config_->bow.stretchPower = 2.f;
    config_->bow.arrowReuse = 3;
    config_->tenis.tenisReuse = 3;
    config_->game.defaultForce = 6.f;
    std::filesystem::create_directories(dir_.path() / "resources");
    engine::Resources::SetAssetRoot(dir_.path());
    RegisterTemplates();
    engine::Physics::setGravity({0.f, 0.f});
  }
  void TearDown() override {
    TestWorld::TearDown();
    engine::Resources::ResetAssetRoot();
  }

  static engine::GameObject& Child(engine::GameObject& parent, const std::string& name,
                                   glm::vec3 local = glm::vec3(0.f)) {
    engine::GameObject& go = engine::GameObject::Create(name);
    go.transform().SetParent(&parent.transform(), false);
    go.transform().setLocalPosition(local);
    return go;
  }

  template <typename W>
  static engine::GameObject& Projectile(const char* name, bool nailable) {
    auto& go = engine::GameObject::Create(name);
    go.AddComponent<engine::Rigidbody>();
    auto& capsule = go.AddComponent<engine::CapsuleCollider>(glm::vec2(0.6f, 0.1f),
                                                             engine::CapsuleDirection::Horizontal);
    capsule.setIsTrigger(true);
    W& w = go.AddComponent<W>();
    w.force = 20.f;
    w.isNailable = nailable;
    w.startScalar = {0.8f, 1.2f, 1.f};
    auto& trail = Child(go, "trail").AddComponent<engine::ParticleSystem>(16);
    trail.main.loop = true;
    trail.main.playOnAwake = false;
    return go;
  }

  template <typename E>
  static engine::GameObject& Effect(const char* name, float duration) {
    auto& go = engine::GameObject::Create(name);
    auto& particles = go.AddComponent<engine::ParticleSystem>(8);
    particles.main.duration = duration;
    particles.main.playOnAwake = false;
    go.AddComponent<E>();
    return go;
  }

  static void RegisterTemplates() {
    using engine::GameObject;
    engine::TemplateRegistry::Register(
        "TestArrow", []() -> GameObject& { return Projectile<ArrowProbe>("arrow", true); });
    engine::TemplateRegistry::Register(
        "TestTenis", []() -> GameObject& { return Projectile<TenisProbe>("ball", false); });
    engine::TemplateRegistry::Register(
        "TestBottle", []() -> GameObject& { return Projectile<BottleProbe>("bottle", false); });
    engine::TemplateRegistry::Register(
        "TestBlood", []() -> GameObject& { return Effect<Blood>("blood", 1.5f); });
    engine::TemplateRegistry::Register(
        "TestExplosion", []() -> GameObject& { return Effect<Explosion>("explosion", 1.f); });
    engine::TemplateRegistry::Register("TestBomb", []() -> GameObject& {
      auto& go = GameObject::Create("bomb");
      go.AddComponent<Bomb>().radius = 1.f;
      return go;
    });
  }

  void Pools(int arrows = 6, int balls = 3, int bottles = 2, int bloods = 3, int bombs = 1) {
    auto entry = [](const char* key, int amount, const char* source) {
      return std::string(R"({"key": ")") + key + R"(", "poolAmount": )" + std::to_string(amount) +
             R"(, "source": ")" + source + R"("})";
    };
    std::ofstream(dir_.path() / "resources" / "VoPool.json")
        << R"({"initData": [)" << entry("Arrow", arrows, "TestArrow") << ","
        << entry("Tenis", balls, "TestTenis") << "," << entry("Generade", bottles, "TestBottle")
        << "," << entry("Blood", bloods, "TestBlood") << ","
        << entry("Explosion", 1, "TestExplosion") << "," << entry("Bomb", bombs, "TestBomb")
        << "]}";
    initiator_ = &Make("pools").AddComponent<VoPoolInitiator>();
  }

  // A team that is never started: it only tells fighters apart.
  Group& Team() {
    auto& go = Make("team");
    go.SetActive(false);
    return go.AddComponent<Group>();
  }

  // A fighter whose aim pivot is 1 above its feet at `at`, with a bow of `slots` slots; slot i
  // sits 0.2 * i above the bow and turns 10 * i degrees.
  template <typename Kind = Bow>
  Fighter MakeFighter(glm::vec3 at, int slots, Group* team = nullptr, Kind** kind = nullptr) {
    Fighter f;
    auto& platform = Make("platform");
    platform.transform().setPosition(at);
    if (team) platform.AddComponent<HumanGroup>().setGroup(team);
    auto& body = Child(platform, "human");
    f.human = &body.AddComponent<Human>();
    auto& controller = Child(body, "controller", {0.f, 1.f, 0.f});
    f.human->controllerTransform = f.controller = &controller.transform();
    auto& launcher = Child(controller, "launcher", {0.3f, 0.f, 0.f});
    Kind& k = launcher.template AddComponent<Kind>();
    k.weaponHolder = f.human;
    k.ikPower = &Child(launcher, "power", {-0.1f, 0.f, 0.f}).transform();
    k.ikMin = f.ikMin = &Child(controller, "min", {0.2f, -0.5f, 0.f}).transform();
    k.ikDirection = f.ikDirection = &Make("aim").transform();
    for (int i = 0; i < slots; ++i) {
      auto& slot = Child(launcher, "slot", {0.f, 0.2f * static_cast<float>(i), 0.f});
      slot.transform().setLocalEulerAngles({0.f, 0.f, 10.f * static_cast<float>(i)});
      k.equipableSlots.push_back(&slot.transform());
    }
    if constexpr (std::is_same_v<Kind, Bow>) {
      k.up = &Child(launcher, "up", {0.f, 0.3f, 0.f}).template AddComponent<engine::LineRenderer>();
      k.down =
          &Child(launcher, "down", {0.f, -0.3f, 0.f}).template AddComponent<engine::LineRenderer>();
      f.bow = &k;
    }
    f.human->setWeapon(&k);
    if (kind) *kind = &k;
    return f;
  }

  // A ground-tagged recording surface with a box collider.
  FakeSurface& Surface(glm::vec3 at, glm::vec2 size, const std::string& tag = "") {
    auto& go = Make("surface");
    go.setTag(tag.empty() ? config_->tag.groundTag : tag);
    go.transform().setPosition(at);
    go.AddComponent<engine::BoxCollider>(size);
    return go.AddComponent<FakeSurface>();
  }

  BodyPath& Part(Human* human, glm::vec3 at) {
    auto& go = Make("part");
    go.setTag(config_->tag.bodyTag);
    go.transform().setPosition(at);
    go.AddComponent<engine::BoxCollider>(glm::vec2(0.5f, 0.5f)).setIsTrigger(true);
    BodyPath& part = go.AddComponent<BodyPath>();
    part.setHuman(human);
    return part;
  }

  // A lent projectile, loaded for `owner` and fired along +x with no speed left, so a test
  // decides where it is when it touches.
  template <typename W>
  W& FiredStill(const char* key, Human* owner, glm::vec3 at) {
    W* w = VoPool::GetPool<W>(key);
    EXPECT_NE(w, nullptr);
    w->SetPickingHuman(owner);
    EXPECT_TRUE(w->Release(1.f));
    w->body()->setVelocity(glm::vec3(0.f));
    w->transform().setPosition(at);
    return *w;
  }

  GameConfig* config_ = nullptr;
  VoPoolInitiator* initiator_ = nullptr;
  TempDir dir_;
};

// --- The launcher -------------------------------------------------------------------------

TEST_F(Weapons, DragLengthCountsBothAxesAndPowerScalesIt) {
  struct Case {
    glm::vec3 start, current;
    float length;
  };
  const Case cases[] = {
      {{0.f, 0.f, 0.f}, {-1.f, -2.f, 0.f}, 3.f},
      {{1.f, 1.f, 0.f}, {1.f, 1.f, 0.f}, 0.f},
      {{0.f, 0.f, 5.f}, {3.f, -4.f, -7.f}, 7.f},  // z plays no part; not the straight line 5
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Equipment::DragLength(c.start, c.current), c.length);
    EXPECT_FLOAT_EQ(Equipment::GetPower(c.start, c.current), c.length * 2.f);
  }
}

TEST_F(Weapons, DragMirrorsTheAimTurnsTheFighterAndStopsAtTheBoundMarker) {
  Pools();
  Fighter f = MakeFighter({1.f, 0.f, 0.f}, 1);
  Step();
  // The aim pivot is at (1, 1); the bound marker sits at (1.2, 0.5) facing right and at
  // (0.8, 0.5) facing left.
  struct Case {
    glm::vec2 current;  // from (0, 0)
    bool flip;
    glm::vec2 aim;
  };
  const Case cases[] = {
      {{-1.f, -2.f}, false, {2.f, 3.f}},  // back and down aims forward and up
      {{0.f, 1.f}, false, {1.2f, 0.5f}},  // straight up aims down: stopped at the marker
      {{0.f, -1.f}, false, {1.2f, 2.f}},  // cannot cross behind the marker
      {{1.f, -1.f}, true, {0.f, 2.f}},    // to the right aims left
      {{0.1f, 1.f}, true, {0.8f, 0.5f}},  // facing left, the marker bounds x from above
      {{-1.f, -2.f}, false, {2.f, 3.f}},  // and turning back to the right
  };
  for (const Case& c : cases) {
    f.bow->Drag(glm::vec3(0.f), glm::vec3(c.current, 0.f));
    EXPECT_EQ(f.human->flip(), c.flip) << c.current.x << "," << c.current.y;
    EXPECT_EQ(f.bow->flip(), c.flip);
    ExpectVec(f.ikDirection->position(), glm::vec3(c.aim, 0.f));
  }
}

TEST_F(Weapons, TheDrawFollowsThePowerUpToTheFullDrawAndTheStringsFollowTheDraw) {
  Pools();
  Fighter f = MakeFighter({0.f, 0.f, 0.f}, 1);
  f.bow->ikPower->setLocalPosition({-0.1f, 0.05f, 0.02f});
  Step();  // the first frame reads the rest draw
  EXPECT_FLOAT_EQ(f.bow->defaultStretch(), -0.1f);
  struct Case {
    float th, x;
  };
  const Case cases[] = {{0.f, -0.1f}, {0.5f, 0.075f}, {1.f, 0.25f}, {3.f, 0.25f}, {-1.f, -0.1f}};
  for (const Case& c : cases) {
    f.bow->DragWeapon(c.th);
    ExpectVec(f.bow->ikPower->localPosition(), {c.x, 0.05f, 0.02f}, 1e-6f);
    ASSERT_EQ(f.bow->up->positionCount(), 2u);
    ExpectVec(f.bow->up->GetPosition(0), glm::vec3(0.f));
    ExpectVec(f.bow->up->GetPosition(1), {c.x, 0.05f - 0.3f, 0.02f}, 1e-6f);
    ExpectVec(f.bow->down->GetPosition(1), {c.x, 0.05f + 0.3f, 0.02f}, 1e-6f);
  }
}

TEST_F(Weapons, SwitchingALauncherOnSwitchesOffTheOtherIkObjectsAndOnItsTargets) {
  Pools();
  Fighter f = MakeFighter({0.f, 0.f, 0.f}, 1);
  engine::GameObject& other = Make("other ik");
  f.bow->iksChain = {&other.transform()};
  f.bow->gameObject().SetActive(false);
  f.bow->ikDirection->gameObject().SetActive(false);
  f.bow->ikPower->gameObject().SetActive(false);
  f.bow->gameObject().SetActive(true);
  EXPECT_FALSE(other.activeSelf());
  EXPECT_TRUE(f.bow->ikDirection->gameObject().activeSelf());
  EXPECT_TRUE(f.bow->ikPower->gameObject().activeSelf());
}

TEST_F(Weapons, LoadingStopsAtTheCapOfMaxArrowAndSlotsAndWhenThePoolIsDry) {
  struct Case {
    int maxArrow, slots, preload, amount, loaded;
  };
  const Case cases[] = {
      {3, 2, 0, 5, 2},                     // two slots hold two
      {-1, 2, 0, 5, 0},                    // a negative cap loads nothing
      {3, 4, 2, 5, 3},                     // two loaded, cap 3: one more
      {3, 4, 0, 1, 1},  {12, 8, 0, 8, 6},  // the pool has six and spares what is in a hand
  };
  Pools(6);
  for (const Case& c : cases) {
    Fighter f = MakeFighter({0.f, 0.f, 0.f}, c.slots);
    config_->bow.maxArrow = 12;
    f.bow->AddWeapon(c.preload);
    config_->bow.maxArrow = c.maxArrow;
    f.bow->AddWeapon(c.amount);
    ASSERT_EQ(f.bow->loadedCount(), c.loaded) << c.maxArrow << " " << c.slots;
    for (int i = 0; i < c.loaded; ++i) {
      Weapon* w = f.bow->currentEquipments[static_cast<size_t>(i)];
      EXPECT_EQ(w->transform().parent(), f.bow->equipableSlots[static_cast<size_t>(i)]);
      ExpectVec(w->transform().localPosition(), glm::vec3(0.f));
      ExpectVec(w->transform().localScale(), {0.8f, 1.2f, 1.f});
      EXPECT_EQ(w->owner, f.human);
      EXPECT_FALSE(w->released);
    }
    f.bow->DropWeapon();
    EXPECT_EQ(f.bow->loadedCount(), 0);
  }
  EXPECT_EQ(ActiveCopies("Arrow"), 0);  // every dropped arrow is back in the pool
}

TEST_F(Weapons, ADeathParksTheLoadUnderThePoolInitiator) {
  Pools();
  Fighter f = MakeFighter({0.f, 0.f, 0.f}, 2);
  f.bow->AddWeapon(2);
  std::vector<Weapon*> load = f.bow->currentEquipments;
  f.bow->DropWeapon();
  for (Weapon* w : load) {
    EXPECT_FALSE(w->gameObject().activeSelf());
    EXPECT_EQ(w->transform().parent(), &initiator_->transform());
  }
  EXPECT_TRUE(f.bow->currentEquipments.empty());
}

TEST_F(Weapons, AReleaseFiresTheWholeLoadWithOnePowerThenReloadsWhileTheHolderLives) {
  struct Case {
    float health;
    bool cooldown;
    int preload;
    bool fires;
    int loadedAfter;
  };
  const Case cases[] = {
      {100.f, false, 3, true, 1},  // one reload without a match controller
      {0.f, false, 3, true, 0},    // no health left: fires but does not reload
      {100.f, true, 2, false, 3},  // cooling down: keeps the load, and the reload tops it up
  };
  Pools(12);
  for (const Case& c : cases) {
    Fighter f = MakeFighter({0.f, 0.f, 0.f}, 3);
    Step();
    f.bow->AddWeapon(c.preload);
    std::vector<Weapon*> load = f.bow->currentEquipments;
    f.human->setHealth(c.health);
    f.human->setCooldown(c.cooldown);
    f.bow->Drag(glm::vec3(0.f), {-0.5f, -0.5f, 0.f});
    f.bow->Release(glm::vec3(0.f), {-0.5f, -0.5f, 0.f});        // power 2: the full draw
    EXPECT_FLOAT_EQ(f.bow->ikPower->localPosition().x, -0.1f);  // back at rest
    for (size_t i = 0; i < load.size(); ++i) {
      Weapon* w = load[i];
      EXPECT_EQ(w->released, c.fires);
      if (!c.fires) continue;
      // Each leaves from its own slot along its own orientation, at the same speed.
      const float a = glm::radians(10.f * static_cast<float>(i));
      ExpectVec(w->body()->velocity(), {20.f * std::cos(a), 20.f * std::sin(a), 0.f}, 1e-3f);
      EXPECT_EQ(w->transform().parent(), &initiator_->transform());
    }
    EXPECT_EQ(f.bow->loadedCount(), c.loadedAfter) << c.health << " " << c.cooldown;
    for (Weapon* w : f.bow->currentEquipments) EXPECT_FALSE(w->released);
  }
}

TEST_F(Weapons, TheReloadLoadsTheMatchControllersNumberOfWeapons) {
  Pools(8);
  ConCreate& match = Make("match").AddComponent<ConCreate>();
  match.numberOfWeapons = 2;
  Fighter f = MakeFighter({0.f, 0.f, 0.f}, 3);
  Step();
  f.bow->AddWeapon(3);
  f.bow->Release(glm::vec3(0.f), {-1.f, 0.f, 0.f});
  EXPECT_EQ(f.bow->loadedCount(), 2);
}

TEST_F(Weapons, ADragOfMinDragFiresAndOneJustShorterDoesNothing) {
  struct Case {
    glm::vec3 current;
    bool fires;
  };
  const Case cases[] = {{{-0.25f, -0.25f, 0.f}, true}, {{-0.25f, -0.24f, 0.f}, false}};
  Pools();
  for (const Case& c : cases) {
    Fighter f = MakeFighter({0.f, 0.f, 0.f}, 3);
    Step();
    f.bow->AddWeapon(1);
    Weapon* first = f.bow->currentEquipments[0];
    f.bow->Drag(glm::vec3(0.f), c.current);
    EXPECT_GT(f.bow->ikPower->localPosition().x, -0.1f);
    f.bow->Release(glm::vec3(0.f), c.current);
    EXPECT_FLOAT_EQ(f.bow->ikPower->localPosition().x, -0.1f);
    EXPECT_EQ(first->released, c.fires);
    ASSERT_EQ(f.bow->loadedCount(), 1);  // the fired one replaced, or the same one kept
    EXPECT_EQ(f.bow->currentEquipments[0] == first, !c.fires);
    f.bow->DropWeapon();
  }
}

// The aim indicator shows the valid colour exactly for the drags whose release fires: it
// asks the launcher, which decides the shot.
TEST_F(Weapons, TheAimColourAgreesWithTheLaunchersAnswer) {
  Pools(12);
  Fighter f = MakeFighter({0.f, 0.f, 0.f}, 3);
  auto& aim = Make("drawer");
  Drawer& drawer = aim.AddComponent<Drawer>();
  drawer.player = f.human;
  drawer.line = &aim.AddComponent<engine::LineRenderer>();
  drawer.init = &Child(aim, "init").AddComponent<engine::SpriteRenderer>();
  drawer.current = &Child(aim, "current").AddComponent<engine::SpriteRenderer>();
  Step();
  const glm::vec3 start{1.f, 1.f, 0.f};
  const glm::vec3 drags[] = {
      {0.f, 0.f, 0.f},        // no drag
      {-0.2f, -0.1f, 0.f},    // 0.3
      {-0.25f, -0.24f, 0.f},  // just short of minDrag 0.5
      {-0.25f, -0.25f, 0.f},  // exactly minDrag
      {0.3f, -0.25f, 4.f},    // 0.55 across, depth aside
      {-2.f, -1.f, 0.f},      // well past it
  };
  for (bool cooling : {false, true}) {
    for (const glm::vec3& d : drags) {
      SCOPED_TRACE(testing::Message() << "cooling " << cooling << ", drag " << d.x << " " << d.y);
      f.bow->AddWeapon(1);
      Weapon* loaded = f.bow->currentEquipments[0];
      f.human->setCooldown(cooling);
      drawer.BeginDrag(start);
      drawer.Drag(start, start + d);
      const bool valid = drawer.init->color() == drawer.validColor;
      EXPECT_EQ(valid, !(drawer.init->color() == drawer.errorColor));
      EXPECT_EQ(valid, f.bow->WouldFire(start, start + d));
      f.bow->Drag(start, start + d);
      f.bow->Release(start, start + d);
      EXPECT_EQ(valid, loaded->released) << "the colour promised what the release did";
      drawer.Release(start, start + d);
    }
  }
}

TEST_F(Weapons, AReleaseAtPowerZeroFiresNothingAndKeepsTheLoad) {
  Pools();
  Fighter f = MakeFighter({0.f, 0.f, 0.f}, 3);
  f.bow->AddWeapon(2);
  std::vector<Weapon*> load = f.bow->currentEquipments;
  f.bow->ReleaseWeapon(0.f);
  EXPECT_EQ(f.bow->currentEquipments, load);
  for (Weapon* w : load) {
    EXPECT_FALSE(w->released);
    EXPECT_FALSE(w->Release(0.f));
    EXPECT_FALSE(w->Release(-1.f));
  }
  f.bow->ReleaseWeapon(0.5f);
  EXPECT_TRUE(f.bow->currentEquipments.empty());
}

// --- The flight ---------------------------------------------------------------------------

TEST_F(Weapons, TheLaunchVelocityIsTheLaunchVectorAloneWithPowerCappedAtOne) {
  struct Case {
    float th, slotDegrees;
    glm::vec3 velocity;
  };
  const Case cases[] = {
      {0.5f, 0.f, {10.f, 0.f, 0.f}},  // not (4, 1, 0): the start point is not added
      {1.f, 0.f, {20.f, 0.f, 0.f}},
      {3.f, 0.f, {20.f, 0.f, 0.f}},
      {1.f, 90.f, {0.f, 20.f, 0.f}},
  };
  Pools();
  for (const Case& c : cases) {
    auto& slot = Make("slot");
    slot.transform().setPosition({-6.f, 1.f, 0.f});
    slot.transform().setEulerAngles({0.f, 0.f, c.slotDegrees});
    Weapon* w = VoPool::GetPool<Arrow>("Arrow");
    ASSERT_NE(w, nullptr);
    w->transform().SetParent(&slot.transform(), false);
    w->SetPickingHuman(nullptr);
    ExpectVec(w->transform().position(), {-6.f, 1.f, 0.f});
    ASSERT_TRUE(w->Release(c.th));
    ExpectVec(w->body()->velocity(), c.velocity, 1e-4f);
    EXPECT_TRUE(w->released);
    EXPECT_TRUE(w->body()->useGravity());
    EXPECT_TRUE(w->trail()->isEmitting());
    ExpectVec(w->transform().localScale(), {1.2f, 1.2f, 1.f});  // x and y the larger one
    ExpectVec(w->transform().position(), {-6.f, 1.f, 0.f});     // the world pose is kept
    w->gameObject().SetActive(false);
  }
}

TEST_F(Weapons, AFiredProjectileLivesWhileItsHeightIsInTheBand) {
  struct Case {
    float y;
    bool lives;
  };
  const Case cases[] = {{25.f, false}, {24.9f, true}, {-25.f, true}, {-25.1f, false}};
  Pools();
  for (const Case& c : cases) {
    Weapon& w = FiredStill<Arrow>("Arrow", nullptr, {0.f, c.y, 0.f});
    Step();
    EXPECT_EQ(w.gameObject().activeSelf(), c.lives) << c.y;
    w.gameObject().SetActive(false);
  }
}

TEST_F(Weapons, AFlyingProjectilePointsAlongItsVelocityAndOneAtRestKeepsItsTurn) {
  Pools();
  Weapon& w = FiredStill<Arrow>("Arrow", nullptr, {0.f, 0.f, 0.f});
  const glm::vec3 velocities[] = {{-1.f, 1.f, 0.f}, {0.f, -2.f, 0.f}, {3.f, 0.5f, 0.f}};
  for (const glm::vec3& v : velocities) {
    w.body()->setVelocity(v);
    Step();
    ExpectVec(w.transform().right(), glm::normalize(v), 1e-3f);
  }
  w.body()->setVelocity(glm::vec3(0.f));
  Step(3);
  ExpectVec(w.transform().right(), glm::normalize(velocities[2]), 1e-3f);
}

TEST_F(Weapons, ALoadedProjectileStaysOnItsSlot) {
  Pools();
  Fighter f = MakeFighter({0.f, 0.f, 0.f}, 1);
  f.bow->AddWeapon(1);
  Weapon* w = f.bow->currentEquipments[0];
  w->transform().setLocalPosition({0.4f, 0.f, 0.f});
  f.controller->setPosition({2.f, 3.f, 0.f});
  Step();
  ExpectVec(w->transform().position(), f.bow->equipableSlots[0]->position());
}

// --- Contacts -----------------------------------------------------------------------------

TEST_F(Weapons, AGroundSurfaceStopsAProjectileOnlyAtOrBelowTheHighestContact) {
  struct Case {
    float y;
    bool stops;
  };
  const Case cases[] = {{5.2f, false}, {5.11f, true}, {4.5f, true}};
  Pools();
  for (const Case& c : cases) {
    FakeSurface& ground = Surface({0.f, 5.f, 0.f}, {2.f, 2.f});  // the projectile is inside
    auto& arrow = FiredStill<ArrowProbe>("Arrow", nullptr, {0.f, c.y, 0.f});
    arrow.Contact(*ground.GetComponent<engine::Collider>());
    EXPECT_EQ(arrow.nailed, c.stops) << c.y;
    EXPECT_EQ(arrow.body()->isKinematic(), c.stops);
    EXPECT_EQ(ground.pushes, c.stops ? 1 : 0);
    EXPECT_EQ(ground.nailed.size(), c.stops ? 1u : 0u);
    if (c.stops) {
      ExpectVec(ground.pushAt, {0.f, c.y, 0.f});
      EXPECT_FLOAT_EQ(ground.pushMultiple, 6.f);
      EXPECT_FALSE(arrow.trail()->isEmitting());
    }
    arrow.gameObject().SetActive(false);
    ground.gameObject().SetActive(false);
  }
}

TEST_F(Weapons, OnlyABodyPartOfAnotherTeamIsHitAndOnlyOnce) {
  Pools();
  Group& red = Team();
  Group& blue = Team();
  Fighter shooter = MakeFighter({-5.f, 0.f, 0.f}, 1, &red);
  Fighter mate = MakeFighter({-3.f, 0.f, 0.f}, 1, &red);
  Fighter enemy = MakeFighter({5.f, 0.f, 0.f}, 1, &blue);
  BodyPath& mateArm = Part(mate.human, {-3.f, 1.f, 0.f});
  BodyPath& enemyArm = Part(enemy.human, {5.f, 1.f, 0.f});
  struct Case {
    BodyPath* part;
    bool hits;
  };
  const Case cases[] = {{&mateArm, false}, {&enemyArm, true}};
  for (const Case& c : cases) {
    const glm::vec3 at = c.part->transform().position();
    auto& arrow = FiredStill<ArrowProbe>("Arrow", shooter.human, at);
    arrow.Contact(*c.part->GetComponent<engine::Collider>());
    EXPECT_EQ(arrow.hit, c.hits);
    EXPECT_EQ(arrow.nailed, c.hits);  // passed through the own team's body
    EXPECT_EQ(arrow.body()->isKinematic(), c.hits);
    EXPECT_EQ(ActiveCopies("Blood"), c.hits ? 1 : 0);
    if (c.hits) {
      ASSERT_EQ(enemyArm.nailedWeapons().size(), 1u);
      EXPECT_EQ(arrow.transform().parent(), &enemyArm.transform());  // a part takes it along
    }
    EXPECT_TRUE(mateArm.nailedWeapons().empty());
  }
  // Turned by a shield, the projectile counts as the other side's and hits the shooter's team.
  auto& turned = FiredStill<ArrowProbe>("Arrow", shooter.human, mateArm.transform().position());
  turned.owner = enemy.human;
  turned.Contact(*mateArm.GetComponent<engine::Collider>());
  EXPECT_TRUE(turned.hit);
}

// A scripted exchange, as the match's summary counts it: a shot is what leaves a launcher; a
// hit is a shot's first contact that damages a standing fighter of the other side.
TEST_F(Weapons, EachSidesTallyCountsItsShotsAndTheirFirstDamagingContacts) {
  Pools();
  Group& red = Team();
  Group& blue = Team();
  Fighter shooter = MakeFighter({-5.f, 0.f, 0.f}, 1, &red);
  Fighter enemy = MakeFighter({5.f, 0.f, 0.f}, 1, &blue);
  BodyPath& enemyArm = Part(enemy.human, {5.f, 1.f, 0.f});
  BodyPath& shooterArm = Part(shooter.human, {-5.f, 1.f, 0.f});
  FakeSurface& platform = Surface({0.f, -3.f, 0.f}, {2.f, 2.f});

  shooter.bow->AddWeapon(1);
  shooter.bow->ReleaseWeapon(0.f);  // too weak to fire: no shot
  EXPECT_EQ(red.tally.all.shots, 0);
  shooter.bow->ReleaseWeapon(0.5f);
  EXPECT_EQ(red.tally.all.shots, 1);

  struct Case {
    const char* what;
    engine::Collider* touched;
    bool turnedByShield;
    int redHits, blueHits;  // after the contact (and a second one of the same projectile)
  };
  const Case cases[] = {
      {"a hit on the other side", enemyArm.GetComponent<engine::Collider>(), false, 1, 0},
      {"a shot into a platform", platform.GetComponent<engine::Collider>(), false, 1, 0},
      {"a shot a shield turned back", shooterArm.GetComponent<engine::Collider>(), true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::vec3 at = c.touched->transform().position() + glm::vec3(0.f, 0.5f, 0.f);
    auto& arrow = FiredStill<ArrowProbe>("Arrow", shooter.human, at);
    if (c.turnedByShield) arrow.owner = enemy.human;
    arrow.Contact(*c.touched);
    arrow.Contact(*c.touched);  // the same projectile again counts no more
    EXPECT_EQ(red.tally.all.hits, c.redHits);
    EXPECT_EQ(blue.tally.all.hits, c.blueHits);
    arrow.gameObject().SetActive(false);
  }
  EXPECT_EQ(red.tally.all.shots, 1);  // the test's own projectiles left no launcher
  EXPECT_EQ(blue.tally.all.shots, 0);
}

TEST_F(Weapons, ABallThatHitOnceDamagesNoMoreButStillPushesAndBouncesOn) {
  Pools();
  Group& red = Team();
  Group& blue = Team();
  Fighter thrower = MakeFighter({-5.f, 0.f, 0.f}, 1, &red);
  Fighter enemy = MakeFighter({5.f, 0.f, 0.f}, 1, &blue);
  BodyPath& arm = Part(enemy.human, {5.f, 1.f, 0.f});
  BodyPath& leg = Part(enemy.human, {5.f, 0.f, 0.f});
  FakeSurface& obstacle = Surface({0.f, 0.f, 0.f}, {1.f, 1.f});
  auto& ball = FiredStill<TenisProbe>("Tenis", thrower.human, {5.f, 1.f, 0.f});
  EXPECT_FALSE(ball.weaponCollider()->isTrigger());  // solid once thrown
  ball.Contact(*arm.GetComponent<engine::Collider>());
  EXPECT_TRUE(ball.hit);
  EXPECT_EQ(ActiveCopies("Blood"), 1);
  ball.transform().setPosition({5.f, 0.f, 0.f});
  ball.Contact(*leg.GetComponent<engine::Collider>());
  EXPECT_EQ(ActiveCopies("Blood"), 1);  // no second hit
  ball.transform().setPosition({0.f, 0.f, 0.f});
  ball.Contact(*obstacle.GetComponent<engine::Collider>());
  EXPECT_EQ(obstacle.pushes, 1);
  EXPECT_FALSE(ball.nailed);
  EXPECT_FALSE(ball.body()->isKinematic());  // bounces on under physics
  EXPECT_TRUE(obstacle.nailed.empty());
  // Loaded again it may hit again, and in the hand it passes through everything.
  ball.SetPickingHuman(thrower.human);
  EXPECT_FALSE(ball.hit);
  EXPECT_TRUE(ball.weaponCollider()->isTrigger());
}

TEST_F(Weapons, ABottleBlastsThroughABombAndSwitchesOff) {
  Pools();
  FakeSurface& ground = Surface({0.f, 0.f, 0.f}, {1.f, 1.f});
  FakeSurface& near = Surface({0.5f, 0.8f, 0.f}, {0.4f, 0.4f}, "Untagged");
  near.gameObject().AddComponent<engine::Rigidbody>();
  FakeSurface& far = Surface({4.f, 0.f, 0.f}, {0.4f, 0.4f}, "Untagged");
  Step();  // the colliders take part in the physics world
  near.body()->setVelocity({2.f, 0.f, 0.f});
  auto& bottle = FiredStill<BottleProbe>("Generade", nullptr, {0.f, 0.4f, 0.f});
  bottle.Contact(*ground.GetComponent<engine::Collider>());
  EXPECT_FALSE(bottle.gameObject().activeSelf());
  EXPECT_TRUE(ground.nailed.empty());
  EXPECT_EQ(ActiveCopies("Bomb"), 0);  // lent, blasted and given back at once
  Bomb* bomb = (*VoPool::Copies("Bomb"))[0]->GetComponent<Bomb>();
  ExpectVec(bomb->transform().position(), {0.f, 0.4f, 0.f});
  EXPECT_EQ(ActiveCopies("Explosion"), 1);
  EXPECT_EQ(ground.damages, 1);
  EXPECT_EQ(near.damages, 1);
  EXPECT_EQ(far.damages, 0);
  // Pushed against its own motion, in proportion to its speed, at the contact point.
  ExpectVec(near.pushDirection, {-0.4f, 0.f, 0.f});
  ExpectVec(near.pushAt, {0.f, 0.4f, 0.f});
  EXPECT_FLOAT_EQ(near.pushMultiple, 2.f * 6.f);

  // With no bomb free there is no blast, and the bottle still goes.
  ASSERT_NE(VoPool::GetPool<Bomb>("Bomb"), nullptr);
  auto& second = FiredStill<BottleProbe>("Generade", nullptr, {0.f, 0.4f, 0.f});
  second.Contact(*ground.GetComponent<engine::Collider>());
  EXPECT_FALSE(second.gameObject().activeSelf());
  EXPECT_EQ(near.damages, 1);
}

TEST_F(Weapons, AnUnreleasedOrNailedProjectileIgnoresContacts) {
  Pools();
  FakeSurface& ground = Surface({0.f, 0.f, 0.f}, {2.f, 2.f});
  ArrowProbe* inHand = VoPool::GetPool<ArrowProbe>("Arrow");
  inHand->SetPickingHuman(nullptr);
  inHand->Contact(*ground.GetComponent<engine::Collider>());
  EXPECT_EQ(ground.pushes, 0);
  auto& arrow = FiredStill<ArrowProbe>("Arrow", nullptr, {0.f, 0.f, 0.f});
  arrow.Contact(*ground.GetComponent<engine::Collider>());
  arrow.Contact(*ground.GetComponent<engine::Collider>());
  EXPECT_EQ(ground.pushes, 1);
  EXPECT_EQ(ground.nailed.size(), 1u);
}

// --- Nailing ------------------------------------------------------------------------------

TEST_F(Weapons, AnArrowNailsBackByTheOffsetAndRidesWithWhatItHitWhenAsked) {
  Pools();
  for (bool child : {true, false}) {
    const float y = child ? 0.f : -4.f;  // both below the highest contact
    FakeSurface& wall = Surface({0.f, y, 0.f}, {1.f, 2.f});
    wall.offset = 0.3f;
    wall.child = child;
    Fighter f = MakeFighter({-4.f, y - 1.f, 0.f}, 1);  // the slot is at (-3.7, y), facing +x
    Step();
    f.bow->AddWeapon(1);
    Weapon* arrow = f.bow->currentEquipments[0];
    f.bow->ReleaseWeapon(1.f);
    for (int i = 0; i < 60 && !arrow->nailed; ++i) Step();
    ASSERT_TRUE(arrow->nailed) << child;
    EXPECT_TRUE(arrow->body()->isKinematic());
    ASSERT_EQ(wall.nailed.size(), 1u);
    EXPECT_EQ(wall.nailed[0], arrow);
    EXPECT_EQ(wall.pushes, 1);
    ExpectVec(arrow->transform().position(), wall.pushAt - glm::vec3(0.3f, 0.f, 0.f), 1e-3f);
    EXPECT_EQ(arrow->transform().parent(), child ? &wall.transform() : nullptr);

    // The surface moves on: a nailed arrow rides along (or stays), pointing the way it hit.
    const glm::vec3 stuckAt = arrow->transform().position();
    for (int i = 1; i <= 10; ++i) {
      wall.transform().setPosition({0.f, y + 0.1f * static_cast<float>(i), 0.f});
      Step();
    }
    const glm::vec3 ride = child ? glm::vec3(0.f, 1.f, 0.f) : glm::vec3(0.f);
    ExpectVec(arrow->transform().position(), stuckAt + ride, 1e-3f);
    ExpectVec(arrow->transform().right(), {1.f, 0.f, 0.f}, 1e-3f);
    EXPECT_TRUE(arrow->gameObject().activeSelf());

    // Switched off, it leaves the surface's list.
    arrow->gameObject().SetActive(false);
    EXPECT_TRUE(wall.nailed.empty());
  }
}

// --- Reuse from a full pool ---------------------------------------------------------------

TEST_F(Weapons, AFullArrowPoolTakesBackOnlyArrowsAtRestInASurface) {
  Pools(3);
  Group& red = Team();
  Group& blue = Team();
  Fighter f = MakeFighter({0.f, 0.f, 0.f}, 3, &red);
  Fighter enemy = MakeFighter({5.f, 0.f, 0.f}, 1, &blue);
  f.bow->AddWeapon(3);
  std::vector<Weapon*> volley = f.bow->currentEquipments;
  f.bow->ReleaseWeapon(1.f);
  ASSERT_TRUE(f.bow->currentEquipments.empty());
  f.bow->AddWeapon(1);
  EXPECT_EQ(f.bow->loadedCount(), 0);  // all three in flight: none is taken

  // One sticks in a fighter: still never taken.
  BodyPath& arm = Part(enemy.human, {5.f, 1.f, 0.f});
  auto* inFighter = static_cast<ArrowProbe*>(volley[0]);
  inFighter->transform().setPosition({5.f, 1.f, 0.f});
  inFighter->Contact(*arm.GetComponent<engine::Collider>());
  ASSERT_TRUE(inFighter->hit && inFighter->body()->isKinematic());
  f.bow->AddWeapon(1);
  EXPECT_EQ(f.bow->loadedCount(), 0);

  // One nails into a platform: the next reload takes it back, off the platform's list.
  FakeSurface& platform = Surface({0.f, -3.f, 0.f}, {2.f, 2.f});
  auto* inPlatform = static_cast<ArrowProbe*>(volley[2]);
  inPlatform->transform().setPosition({0.f, -3.f, 0.f});
  inPlatform->Contact(*platform.GetComponent<engine::Collider>());
  ASSERT_EQ(platform.nailed.size(), 1u);
  f.bow->AddWeapon(1);
  ASSERT_EQ(f.bow->loadedCount(), 1);
  EXPECT_EQ(f.bow->currentEquipments[0], inPlatform);
  EXPECT_FALSE(inPlatform->released);
  EXPECT_FALSE(inPlatform->nailed);
  EXPECT_TRUE(platform.nailed.empty());
  EXPECT_EQ(arm.nailedWeapons().size(), 1u);  // the one in the fighter stays
  EXPECT_TRUE(volley[1]->gameObject().activeSelf());
  EXPECT_TRUE(volley[1]->released);
}

TEST_F(Weapons, AFullBallPoolTakesBackABallInFlightButNeverOneInAHand) {
  Pools(6, 2);
  TenisGloves* gloves = nullptr;
  MakeFighter<TenisGloves>({0.f, 0.f, 0.f}, 2, nullptr, &gloves);
  gloves->AddWeapon(1);
  Weapon* thrown = gloves->currentEquipments[0];
  gloves->ReleaseWeapon(1.f);
  gloves->AddWeapon(1);
  Weapon* held = gloves->currentEquipments[0];
  ASSERT_NE(held, thrown);
  gloves->AddWeapon(1);  // the pool is full: the ball in flight comes back to the hand
  ASSERT_EQ(gloves->loadedCount(), 2);
  EXPECT_EQ(gloves->currentEquipments[0], held);
  EXPECT_EQ(gloves->currentEquipments[1], thrown);
  EXPECT_FALSE(thrown->released);
  gloves->AddWeapon(1);
  EXPECT_EQ(gloves->loadedCount(), 2);
}

// --- Leaving the level ---------------------------------------------------------------------

TEST_F(Weapons, ALevelReloadSendsFiredProjectilesAndPlayingEffectsBackAndLeavesTheLoad) {
  Pools();
  FakeSurface& block = Surface({3.f, 0.f, 0.f}, {1.f, 2.f});
  block.child = true;  // what nails into it rides with it, inside the scene
  Fighter f = MakeFighter({0.f, 0.f, 0.f}, 1);
  Step();
  f.human->setEnabled(false);  // its own death at the reload is the fighter's business
  f.bow->AddWeapon(1);
  Weapon* loaded = f.bow->currentEquipments[0];
  Arrow& flying = FiredStill<Arrow>("Arrow", f.human, {-2.f, 0.f, 0.f});
  Arrow& stuck = FiredStill<Arrow>("Arrow", f.human, {3.f, 0.f, 0.f});
  static_cast<ArrowProbe&>(stuck).Contact(*block.GetComponent<engine::Collider>());
  ASSERT_TRUE(stuck.nailed);
  ASSERT_EQ(stuck.transform().parent(), &block.transform());
  Tenis& ball = FiredStill<Tenis>("Tenis", f.human, {0.f, 3.f, 0.f});
  Blood* blood = VoPool::GetPool<Blood>("Blood");
  ASSERT_NE(blood, nullptr);
  blood->Active({1.f, 1.f, 0.f});

  ConCreate::onLevelReload.Invoke();

  for (engine::Component* gone :
       {static_cast<engine::Component*>(&flying), static_cast<engine::Component*>(&stuck),
        static_cast<engine::Component*>(&ball), static_cast<engine::Component*>(blood)})
    EXPECT_FALSE(gone->gameObject().activeSelf()) << gone->name();
  EXPECT_TRUE(block.nailed.empty());
  EXPECT_EQ(stuck.nailedInto, nullptr);
  EXPECT_EQ(stuck.transform().parent(), &initiator_->transform());  // out of the block's scene
  EXPECT_TRUE(loaded->gameObject().activeSelf());
  EXPECT_EQ(loaded->transform().parent(), f.bow->equipableSlots[0]);
  EXPECT_EQ(f.bow->loadedCount(), 1);
  // Back in their pools, they no longer answer the event.
  blood->gameObject().SetActive(true);
  flying.gameObject().SetActive(true);
  ConCreate::onLevelReload.Invoke();
  EXPECT_FALSE(blood->gameObject().activeSelf());
  EXPECT_FALSE(flying.gameObject().activeSelf());  // still released: lent again, it goes
}

// A pool's reclaim switches a nailed arrow off where it is: inside a block of the scene, it
// would be destroyed with that scene, and the pool would be short of a copy for good.
TEST_F(Weapons, AnArrowSwitchedOffInsideASceneObjectOutlivesTheScene) {
  Pools(3);
  engine::SceneRegistry::Register("Next", [] {});
  FakeSurface& block = Surface({3.f, 0.f, 0.f}, {1.f, 2.f});
  block.child = true;
  Fighter f = MakeFighter({0.f, 0.f, 0.f}, 1);
  Arrow& stuck = FiredStill<Arrow>("Arrow", f.human, {3.f, 0.f, 0.f});
  static_cast<ArrowProbe&>(stuck).Contact(*block.GetComponent<engine::Collider>());
  ASSERT_EQ(stuck.transform().parent(), &block.transform());
  stuck.gameObject().SetActive(false);
  EXPECT_EQ(stuck.transform().parent(), &initiator_->transform());

  ASSERT_TRUE(world().LoadSceneNow("Next"));
  Step();
  const auto* copies = VoPool::Copies("Arrow");
  ASSERT_NE(copies, nullptr);
  for (const auto& copy : *copies) EXPECT_NE(copy.get(), nullptr);
  EXPECT_EQ(ActiveCopies("Arrow"), 0);
}

// --- Hit effects --------------------------------------------------------------------------

TEST_F(Weapons, AHitEffectPlaysWhereAskedAndGoesBackToItsPoolAfterItsDuration) {
  Pools(6, 3, 2, 1);
  Blood* blood = VoPool::GetPool<Blood>("Blood");
  ASSERT_NE(blood, nullptr);
  blood->Active({1.f, 2.f, 0.f});
  ExpectVec(blood->transform().position(), {1.f, 2.f, 0.f});
  EXPECT_TRUE(blood->effect()->isPlaying());
  EXPECT_EQ(VoPool::GetPool<Blood>("Blood"), nullptr);  // the only copy is in use
  Step(5, 0.25f);                                       // 1.25 s
  EXPECT_TRUE(blood->gameObject().activeSelf());
  Step(1, 0.25f);  // 1.5 s
  EXPECT_FALSE(blood->gameObject().activeSelf());
  EXPECT_EQ(VoPool::GetPool<Blood>("Blood"), blood);
}

// --- Steady play --------------------------------------------------------------------------

TEST_F(Weapons, FiringNailingAndReclaimingAllocateNothingOnceWarm) {
  Pools(4);
  config_->bow.maxArrow = 2;
  FakeSurface& wall = Surface({3.f, 0.f, 0.f}, {1.f, 8.f});
  wall.child = true;
  wall.offset = 0.1f;
  Fighter f = MakeFighter({0.f, -1.f, 0.f}, 2);
  Step();
  f.bow->AddWeapon(2);
  auto shoot = [&] {
    f.bow->Drag(glm::vec3(0.f), {-0.4f, 0.f, 0.f});
    f.bow->Drag(glm::vec3(0.f), {-1.f, 0.f, 0.f});
    f.bow->Release(glm::vec3(0.f), {-1.f, 0.f, 0.f});
    Step(15);
  };
  for (int i = 0; i < 40; ++i) shoot();
  const int nailedBefore = wall.pushes;
  AllocationCounter counter;
  for (int i = 0; i < 200; ++i) shoot();
  EXPECT_EQ(counter.count(), 0u);
  EXPECT_GE(wall.pushes - nailedBefore, 200);  // every shot nailed an arrow
  EXPECT_GE(f.bow->loadedCount(), 1);
  EXPECT_LE(wall.nailed.size(), 4u);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
