/*
 * Steps a world holding one object and checks the frame count.
 */
#include "TestWorld.h"

using testing_support::TestWorld;

class Smoke : public TestWorld {};

TEST_F(Smoke, WorldSteps) {
  Make("a");
  Step(3);
  EXPECT_EQ(world().time().frameCount, 3u);
}
