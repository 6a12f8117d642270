// Object pools: lending, reclaiming by predicate, and configuration errors.

#include <fstream>
#include <string>

#include "TestWorld.h"
#include "engine/app/Resources.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/Template.h"
#include "services/VoPool.h"
#include "services/VoPoolInitiator.h"

using namespace testing_support;

namespace {

// What the tests know a copy by: its place in the order of making, and a flag that their
// predicates read to keep the copy from being reclaimed.
struct Pooled : engine::Component {
  int slot = -1;
  bool spare = false;
};

class Pools : public TestWorld {
 protected:
  // The asset root and the "Copy" template must be in place before an initiator is made, since it
  // reads the file and builds its copies from them. The recipe captures this fixture, so it may
  // run only while the fixture lives.
  void SetUp() override {
    TestWorld::SetUp();
    std::filesystem::create_directories(dir_.path() / "resources");
    engine::Resources::SetAssetRoot(dir_.path());
    engine::TemplateRegistry::Register("Copy", [this]() -> engine::GameObject& {
      auto& go = engine::GameObject::Create("copy");
      // Counting up after use gives the first copy slot 0, so with a single pool the number equals
      // the copy's index in it. The total also tells how many copies were built.
      go.AddComponent<Pooled>().slot = made_++;
      return go;
    });
  }
  void Declare(const std::string& initData) {
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before an initiator reads it. A later call replaces the earlier contents.
    std::ofstream(dir_.path() / "resources" / "VoPool.json")
        << R"({"initData": )" << initData << "}";
  }
  void Build(int amount) {
    Declare(R"([{"key": "P", "poolAmount": )" + std::to_string(amount) + R"(, "source": "Copy"}])");
    Make("initiator").AddComponent<VoPoolInitiator>();
  }
  // Nothing is checked here: pool "P" must have been built and the slot must lie within it.
  engine::GameObject& Copy(size_t slot) { return *(*VoPool::Copies("P"))[slot].get(); }
  // One character per slot: '1' on, '0' off.
  std::string Mask() {
    std::string mask;
    for (const auto& copy : *VoPool::Copies("P")) mask += copy->activeSelf() ? '1' : '0';
    return mask;
  }
  // Both strings have one character per slot, and neither may be longer than the pool. Setting
  // every slot anew makes the table's cases independent of each other.
  void SetMask(const std::string& on, const std::string& spare) {
    for (size_t s = 0; s < on.size(); ++s) {
      Copy(s).SetActive(on[s] == '1');
      Copy(s).GetComponent<Pooled>()->spare = spare[s] == '1';
    }
  }

  TempDir dir_;
  int made_ = 0;
};

TEST_F(Pools, InitMakesInactivePersistentRootCopies) {
  Build(3);
  ASSERT_EQ(made_, 3);
  EXPECT_EQ(Mask(), "000");
  for (size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(Copy(s).transform().parent(), nullptr);
    // Being in the persistent scene is what carries the copies through a scene load.
    EXPECT_EQ(Copy(s).scene(), &world().persistentScene());
  }
}

TEST_F(Pools, TheLowestFreeSlotIsLentFirst) {
  Build(2);
  Pooled* first = VoPool::GetPool<Pooled>("P");
  Pooled* second = VoPool::GetPool<Pooled>("P");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->slot, 0);
  EXPECT_EQ(second->slot, 1);
  EXPECT_EQ(VoPool::GetPool<Pooled>("P"), nullptr);  // full, no predicate
  // Switching a copy off is all it takes to give it back, as the pool judges a copy free by its
  // active state.
  first->gameObject().SetActive(false);              // given back
  EXPECT_EQ(VoPool::GetPool<Pooled>("P"), first);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}

struct WindowCase {
  const char* name;
  bool viaRequest;  // GetPool with a predicate, else CollectPool
  const char* on;
  const char* spare;
  int amount;
  const char* after;
  int lent;  // slot the request returns, -1 for nothing
};

TEST_F(Pools, ReclaimWindow) {
  // The amount counts unspared slots from slot 0. In the first case slot 1 is spared, so a window
  // of 3 reaches slot 3 and frees 0, 2 and 3, which leaves "01001". In the second, slot 0 is
  // already off but uses up one of the 2, so only slot 1 is switched off. In "spared copies push
  // the window on", slots 2 and 3 are freed and slot 2 is lent again at once, which gives "11101".
  const WindowCase cases[] = {
      {"spared slot widens the window", false, "11111", "01000", 3, "01001", -1},
      {"a free slot counts toward the window", false, "01111", "00000", 2, "00111", -1},
      {"amount past the end frees every unspared copy", false, "11111", "00100", 9, "00100", -1},
      {"everything spared", false, "11111", "11111", 5, "11111", -1},
      {"amount 0 frees nothing", false, "11111", "00000", 0, "11111", -1},
      {"full pool reclaims the first reuseAmount and lends slot 0", true, "11111", "00000", 3,
       "10011", 0},
      {"spared copies push the window on", true, "11111", "11000", 2, "11101", 2},
      {"reuseAmount 0 frees nothing and yields nothing", true, "11111", "00000", 0, "11111", -1},
      {"a predicate that spares all yields nothing", true, "11111", "11111", 5, "11111", -1},
  };
  Build(5);
  auto spared = [](Pooled& p) { return p.spare; };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetMask(c.on, c.spare);
    if (c.viaRequest) {
      // The lent copy is switched on again before the mask is read, so a successful request shows
      // one slot fewer off than it reclaimed.
      Pooled* lent = VoPool::GetPool<Pooled>("P", true, c.amount, spared);
      EXPECT_EQ(lent ? lent->slot : -1, c.lent);
    } else {
      VoPool::CollectPool<Pooled>("P", c.amount, spared);
    }
    EXPECT_EQ(Mask(), c.after);
  }
}

TEST_F(Pools, AfterAReclaimTheNextRequestTakesTheNextFreedSlot) {
  Build(5);
  SetMask("11111", "00000");
  auto none = [](Pooled&) { return false; };
  EXPECT_EQ(VoPool::GetPool<Pooled>("P", true, 3, none)->slot, 0);
  // The first request freed slots 0 to 2 and lent slot 0. Slot 1 is still free now, so no second
  // reclaim runs; one would have freed slot 0 and lent it again.
  EXPECT_EQ(VoPool::GetPool<Pooled>("P", true, 3, none)->slot, 1);
}

TEST_F(Pools, AnEmptyPoolAlwaysYieldsNothing) {
  Build(0);
  EXPECT_EQ(VoPool::GetPool<Pooled>("P"), nullptr);
  // Even with leave to reclaim anything there is no copy to take, and that is not an error.
  EXPECT_EQ(VoPool::GetPool<Pooled>("P", true, 5, [](Pooled&) { return false; }), nullptr);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}

TEST_F(Pools, ACopyLentInactiveStaysFree) {
  Build(2);
  // With false the copy is returned still switched off, so it goes on counting as free and the
  // next request gets the same one.
  Pooled* a = VoPool::GetPool<Pooled>("P", false);
  Pooled* b = VoPool::GetPool<Pooled>("P", false);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a->gameObject().activeSelf());
  a->gameObject().SetActive(true);  // the caller switches it on itself
  EXPECT_EQ(VoPool::GetPool<Pooled>("P", false)->slot, 1);
}

TEST_F(Pools, ASecondInitiatorIsDestroyedAndBuildsNothing) {
  Build(2);
  auto& second = Make("second");
  second.AddComponent<VoPoolInitiator>();
  engine::Ref<engine::GameObject> secondRef(&second);
  // The reference is checked after a frame, by which time the destruction has taken effect. The
  // plain reference `second` must not be used from here on.
  Step(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(made_, 2);
  EXPECT_EQ(VoPool::Copies("P")->size(), 2u);
}

TEST_F(Pools, CopiesSurviveASceneLoad) {
  engine::SceneRegistry::Register("Next", [] { engine::GameObject::Create("next"); });
  Build(2);
  Pooled* lent = VoPool::GetPool<Pooled>("P");
  world().LoadSceneNow("Next");
  EXPECT_TRUE(lent->gameObject().activeSelf());
  EXPECT_EQ(VoPool::GetPool<Pooled>("P")->slot, 1);
}

TEST_F(Pools, AnUndeclaredKeyIsOneErrorNamingItAndYieldsNothing) {
  Build(1);
  EXPECT_EQ(VoPool::GetPool<Pooled>("Arrow"), nullptr);
  VoPool::CollectPool<Pooled>("Arrow", 3, nullptr);
  auto errors = log_.texts(engine::LogLevel::Error);
  // One error comes from GetPool and one from CollectPool. The null predicate does no harm, as
  // there is no pool to apply it to.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("\"Arrow\""), std::string::npos);
  EXPECT_NE(VoPool::GetPool<Pooled>("P"), nullptr);  // the declared pool is unaffected
}

TEST_F(Pools, ADuplicateKeyIsOneErrorAndTheOtherPoolsAreStillBuilt) {
  Declare(R"([{"key": "P", "poolAmount": 1, "source": "Copy"},
              {"key": "P", "poolAmount": 4, "source": "Copy"},
              {"key": "Q", "poolAmount": 2, "source": "Copy"}])");
  Make("initiator").AddComponent<VoPoolInitiator>();
  auto errors = log_.texts(engine::LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("\"P\""), std::string::npos);
  EXPECT_EQ(VoPool::Copies("P")->size(), 1u);  // the first declaration holds
  EXPECT_EQ(VoPool::Copies("Q")->size(), 2u);
  // One copy for the first "P" and two for "Q"; the four of the repeated "P" were never made.
  EXPECT_EQ(made_, 3);
}

TEST_F(Pools, AnUnknownTemplateLeavesItsPoolEmpty) {
  Declare(R"([{"key": "Ghost", "poolAmount": 3, "source": "NoSuchTemplate"}])");
  Make("initiator").AddComponent<VoPoolInitiator>();
  // One error for the whole pool, not one for each of the three copies asked for.
  ASSERT_EQ(log_.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log_.Contains("\"Ghost\""));
  EXPECT_EQ(VoPool::GetPool<Pooled>("Ghost"), nullptr);
}

// A count the file spells as a fraction, or beyond an int, is refused rather than cut down.
TEST_F(Pools, AnAmountThatIsNoWholeInt32IsRefusedWithItsPlace) {
  // The same complaint twice is logged once, so the log is read as a whole.
  for (const char* amount : {"2.5", "1e10", "4294967296"}) {
    // Cut down to an int, 2.5 would pass as 2 and 4294967296, which is 2 to the power of 32, would
    // wrap to 0; 1e10 lies above the largest int, 2147483647. The bad entry is the second, so its
    // place reads initData[1].
    Declare(std::string(R"([{"key": "P", "poolAmount": 1, "source": "Copy"},
                           {"key": "Q", "poolAmount": )") +
            amount + R"(, "source": "Copy"}])");
    // One bad amount refuses the whole file: "P" is declared correctly and still there is no pool
    // object.
    EXPECT_EQ(VoPool::instance(), nullptr) << amount;
    EXPECT_TRUE(log_.Contains("initData[1].poolAmount")) << amount;
  }
}

TEST_F(Pools, ARequestBeforeTheInitiatorSaysSo) {
  // A valid file without pools, so that the message can only be about the initiator.
  Declare("[]");
  EXPECT_EQ(VoPool::GetPool<Pooled>("P"), nullptr);
  EXPECT_TRUE(log_.Contains("VoPoolInitiator"));
}

}  // namespace

namespace {

TEST_F(Pools, ASecondWorldBuildsItsOwnPoolsAndLeavesTheFirstOnesLent) {
  Build(2);
  Pooled* lent = VoPool::GetPool<Pooled>("P");
  ASSERT_NE(lent, nullptr);
  {
    // While `other` lives it is the current world, and the static VoPool calls work on its pools.
    // The end of the block destroys it and makes the fixture's world current again.
    engine::World other;
    EXPECT_FALSE(VoPool::initialized());
    EXPECT_EQ(VoPool::GetPool<Pooled>("P"), nullptr);  // no pools in this world yet
    engine::GameObject::Create("initiator").AddComponent<VoPoolInitiator>();
    // Two copies from the first world and two from this one, as both read the same file.
    EXPECT_EQ(made_, 4);
    EXPECT_NE(VoPool::GetPool<Pooled>("P"), lent);
  }
  // The first world's pools are as they were: one copy lent, one free.
  EXPECT_TRUE(VoPool::initialized());
  EXPECT_EQ(Mask(), "10");
  EXPECT_EQ(VoPool::GetPool<Pooled>("P")->slot, 1);
}

}  // namespace
