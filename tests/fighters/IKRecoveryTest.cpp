// Pose recovery: the control points ease back to where they were on the first frame.

#include "TestWorld.h"
#include "engine/core/GameObject.h"
#include "fighters/IKRecovery.h"

using namespace testing_support;

namespace {

// The fixture hangs one control point under the fighter at local zero and runs a first frame of
// 0.25 s, so the component records zero as that point's rest place. Each test then moves the point
// away, calls RecoveryIK and goes on in steps of a quarter of a second.
class PoseRecovery : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::GameObject& fighter = Make("fighter");
    point_ = &Make("ik").transform();
    point_->SetParent(&fighter.transform(), false);
    ik_ = &fighter.AddComponent<IKRecovery>();
    // The list must be filled before the first step, which is when rest places are recorded.
    ik_->iks = {point_};
    Step(1, 0.25f);  // the rest place is taken here
  }
  engine::Transform* point_ = nullptr;
  IKRecovery* ik_ = nullptr;
};

TEST_F(PoseRecovery, EachStepBlendsFromWhereThePointIs) {
  point_->setLocalPosition({1.f, 0.f, 0.f});
  ik_->RecoveryIK();  // the first step runs at once
  // t grows by 0.25 a step and shrinks what is left: 1 * 0.75 = 0.75, then * 0.5 = 0.375, * 0.25 =
  // 0.09375, * 0 = 0.
  const float expected[] = {0.75f, 0.375f, 0.09375f, 0.f};
  for (int i = 0; i < 4; ++i) {
    if (i > 0) Step(1, 0.25f);
    EXPECT_FLOAT_EQ(point_->localPosition().x, expected[i]) << "step " << i + 1;
  }
  Step(1, 0.25f);
  EXPECT_EQ(ik_->runningRoutineCount(), 0u);
  EXPECT_FLOAT_EQ(point_->localPosition().x, 0.f);
}

TEST_F(PoseRecovery, ASecondCallRestartsTheOneRecovery) {
  point_->setLocalPosition({1.f, 0.f, 0.f});
  ik_->RecoveryIK();
  ik_->RecoveryIK();
  EXPECT_EQ(ik_->runningRoutineCount(), 1u);
  // Restarted from 0.75: t is 0.25 again.
  EXPECT_FLOAT_EQ(point_->localPosition().x, 0.5625f);
}

TEST_F(PoseRecovery, SwitchingOffStopsTheRecovery) {
  point_->setLocalPosition({1.f, 0.f, 0.f});
  ik_->RecoveryIK();
  ik_->setEnabled(false);
  EXPECT_EQ(ik_->runningRoutineCount(), 0u);
  // Two more steps would bring the point to 0.09375 if the routine still ran.
  Step(2, 0.25f);
  EXPECT_FLOAT_EQ(point_->localPosition().x, 0.75f);
}

TEST_F(PoseRecovery, OnlyPointsListedOnTheFirstFrameHaveARestPlace) {
  engine::Transform& late = Make("late").transform();
  late.setLocalPosition({2.f, 0.f, 0.f});
  ik_->iks.push_back(&late);
  EXPECT_EQ(ik_->savedIks.size(), 1u);
  point_->setLocalPosition({1.f, 0.f, 0.f});
  ik_->RecoveryIK();
  Step(4, 0.25f);
  EXPECT_FLOAT_EQ(point_->localPosition().x, 0.f);
  EXPECT_FLOAT_EQ(late.localPosition().x, 2.f);  // nothing to go back to
}

}  // namespace
