// The opt-in phase timing of the frame loop: each phase's time lands in its own slot.

#include <chrono>
#include <thread>

#include "TestWorld.h"
#include "engine/core/FramePhaseTimes.h"
#include "engine/core/Subsystem.h"
#include "engine/routine/Wait.h"

using namespace testing_support;
using namespace std::chrono_literals;
using engine::FramePhase;
using engine::FramePhaseTimes;

namespace {

// Each phase of the measured frame is held up by its own, different amount, so time counted
// in a neighbour's slot shows as a slot below its hold-up.
constexpr auto kPerFixedStep = 3ms, kUpdate = 4ms, kRoutine = 5ms, kDraw = 6ms, kEndOfFrame = 7ms,
               kDestroy = 8ms, kLate = 9ms;

class SlowSubsystem final : public engine::Subsystem {
 public:
  bool armed = false;
  engine::SubsystemOrder order() const override { return engine::SubsystemOrder::Physics; }
  void FixedStep(float) override {
    if (armed) std::this_thread::sleep_for(kPerFixedStep);
  }
  void Draw() override {
    if (armed) std::this_thread::sleep_for(kDraw);
  }
};

class SlowLate final : public engine::Component {
 public:
  SlowLate() { setReceivesLateUpdates(true); }
  bool armed = false;

 protected:
  void OnLateUpdate() override {
    if (armed) std::this_thread::sleep_for(kLate);
  }
};

class SlowToGo final : public engine::Component {
 protected:
  void OnDestroy() override { std::this_thread::sleep_for(kDestroy); }
};

class SlowUpdate final : public engine::Component {
 public:
  bool armed = false;
  engine::GameObject* doomed = nullptr;

 protected:
  void OnUpdate() override {
    if (!armed) return;
    armed = false;
    std::this_thread::sleep_for(kUpdate);
    engine::Destroy(*doomed);
  }
};

engine::Routine SlowRoutine() {
  co_await engine::NextFrame{};
  std::this_thread::sleep_for(kRoutine);
  co_await engine::EndOfFrame{};
  std::this_thread::sleep_for(kEndOfFrame);
}

class PhaseTimes : public TestWorld {};

TEST_F(PhaseTimes, EachPhaseLandsInItsOwnSlotOnlyWhileSet) {
  auto& slow = world().Install<SlowSubsystem>();
  auto& update = Make("update").AddComponent<SlowUpdate>();
  update.doomed = &Make("doomed");
  update.doomed->AddComponent<SlowToGo>();
  auto& late = Make("late").AddComponent<SlowLate>();
  Step();  // everything has started

  FramePhaseTimes times;
  world().SetPhaseTimes(&times);
  slow.armed = true;
  update.armed = true;
  late.armed = true;
  update.StartRoutine(SlowRoutine());
  const auto begin = std::chrono::steady_clock::now();
  Step(1, 2.f * world().time().fixedDeltaTime);
  const auto whole = std::chrono::steady_clock::now() - begin;

  EXPECT_EQ(times.fixedSteps, 2);
  const std::pair<FramePhase, FramePhaseTimes::Duration> least[] = {
      {FramePhase::FixedPhysics, 2 * kPerFixedStep},
      {FramePhase::StartsAndUpdates, kUpdate},
      {FramePhase::FrameRoutines, kRoutine},
      {FramePhase::AnimationAndLate, kLate},
      {FramePhase::Draw, kDraw},
      {FramePhase::EndOfFrameRoutines, kEndOfFrame},
      {FramePhase::DestructionAndLoads, kDestroy},
  };
  for (auto [phase, duration] : least)
    EXPECT_GE(times[phase], duration) << "phase " << static_cast<int>(phase);
  FramePhaseTimes::Duration sum{};
  for (auto d : times.elapsed) sum += d;
  EXPECT_LE(sum, whole);  // the phases are parts of the frame, none counted twice

  // Unset, frames leave the last figures alone.
  world().SetPhaseTimes(nullptr);
  const FramePhaseTimes before = times;
  Step();
  EXPECT_EQ(times.elapsed, before.elapsed);
  EXPECT_EQ(times.fixedSteps, before.fixedSteps);
}

}  // namespace
