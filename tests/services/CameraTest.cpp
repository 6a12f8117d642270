// The match camera's design aspect and its mirror.

#include <glm/gtc/matrix_transform.hpp>

#include "services/VoCamera.h"
#include "tests/render/RenderFixture.h"

using namespace testing_support;

namespace {

class CameraFlip : public RenderTest {
 protected:
  VoCamera& Owner(float width = 16.f, float height = 9.f) {
    engine::GameObject& go = camera_->gameObject();
    // Authored values are in place before the component wakes, as a scene recipe sets them.
    world().BeginBuild();
    auto& owner = go.AddComponent<VoCamera>();
    owner.width = width;
    owner.height = height;
    world().EndBuild();
    return owner;
  }
};

TEST_F(CameraFlip, TheAspectIsTheDesignSizeWhateverTheScreen) {
  Resize(100, 100);
  camera_->setAspect(1.f);
  VoCamera& owner = Owner(16.f, 9.f);
  EXPECT_EQ(VoCamera::instance.get(), &owner);
  EXPECT_EQ(owner.currentCamera(), camera_);
  EXPECT_FLOAT_EQ(camera_->aspect(), 16.f / 9.f);
  EXPECT_EQ(owner.startProjection(), camera_->projectionMatrix());
}

TEST_F(CameraFlip, FlipXTwiceMirrorsOnceAndFalseRestoresExactly) {
  VoCamera& owner = Owner();
  const glm::mat4 start = camera_->projectionMatrix();
  owner.flipX(true);
  const glm::mat4 mirrored = camera_->projectionMatrix();
  EXPECT_EQ(mirrored, start * glm::scale(glm::mat4(1.f), {-1.f, 1.f, 1.f}));
  owner.flipX(true);
  EXPECT_EQ(camera_->projectionMatrix(), mirrored);
  EXPECT_TRUE(owner.flipX());
  owner.flipX(false);
  EXPECT_EQ(camera_->projectionMatrix(), start);
  EXPECT_FALSE(owner.flipX());
}

TEST_F(CameraFlip, FlipYStartsFromTheCurrentProjection) {
  VoCamera& owner = Owner();
  const glm::mat4 start = camera_->projectionMatrix();
  owner.flipX(true);
  owner.flipY(true);
  // Both mirrors at once: the picture turned half a turn.
  EXPECT_EQ(camera_->projectionMatrix(), start * glm::scale(glm::mat4(1.f), {-1.f, -1.f, 1.f}));
  owner.flipY(false);
  EXPECT_EQ(camera_->projectionMatrix(), start * glm::scale(glm::mat4(1.f), {-1.f, -1.f, 1.f}));
  owner.flipX(false);  // a flipX write starts again from the start projection
  EXPECT_EQ(camera_->projectionMatrix(), start);
}

TEST_F(CameraFlip, AMirroredViewStillMapsATouchToThePointDrawnUnderIt) {
  VoCamera& owner = Owner();
  Square({5.f, 1.f, 0.f}, engine::Color::Red());
  owner.flipX(true);
  Step();
  // The square right of centre is drawn left of centre, and the pixel where it shows maps back
  // to it.
  const glm::vec3 screen = camera_->WorldToScreenPoint({5.f, 1.f, 0.f});
  ASSERT_LT(screen.x, kWidth / 2.f);
  const int px = static_cast<int>(screen.x), py = static_cast<int>(kHeight - screen.y);
  EXPECT_EQ(Pixel(px, py), kRed);
  const glm::vec3 world = camera_->ScreenToWorldPoint({screen.x, screen.y, 10.f});
  EXPECT_NEAR(world.x, 5.f, 1e-3f);
  EXPECT_NEAR(world.y, 1.f, 1e-3f);
  EXPECT_NEAR(world.z, 0.f, 1e-3f);
}

TEST_F(CameraFlip, WithoutACameraItWarnsAndFlipsNothing) {
  camera_->gameObject().SetActive(false);
  engine::GameObject& go = Make("owner");
  auto& owner = go.AddComponent<VoCamera>();
  EXPECT_TRUE(log_.Contains("finds no camera"));
  owner.flipX(true);
  EXPECT_TRUE(owner.flipX());
}

}  // namespace
