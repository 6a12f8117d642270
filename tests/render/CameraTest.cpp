/*
 * Checks the camera by drawing a square and comparing pixels with the points the camera reports
 * for it. The numbers rest on the fixture's 10 pixels a unit and its camera at z -10; later tests
 * change that camera's projection, window size, tag or near plane.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.h"

namespace testing_support {
namespace {

using engine::Color;

// World (2, 1) is 20 px right of and 10 px above the centre (80, 45).
TEST_F(RenderTest, SpriteAtAWorldPointLandsOnItsPixel) {
  // The square covers x 95 to 105 and y 30 to 40, so (96, 31) is just inside its corner and (106,
  // 35) just past its right edge.
  Square({2.f, 1.f, 0.f}, Color::Red());
  Step();
  EXPECT_EQ(Pixel(100, 35), kRed);
  EXPECT_EQ(Pixel(96, 31), kRed);
  EXPECT_EQ(Pixel(106, 35), kBlack);
  EXPECT_EQ(Pixel(80, 45), kBlack);

  // Screen y counts upward, so row 35 becomes 90 - 35 = 55; z is the distance from the camera, 0 -
  // (-10) = 10.
  glm::vec3 screen = camera_->WorldToScreenPoint({2.f, 1.f, 0.f});
  EXPECT_NEAR(screen.x, 100.f, 1e-3f);
  EXPECT_NEAR(screen.y, 55.f, 1e-3f);  // bottom-left origin
  EXPECT_NEAR(screen.z, 10.f, 1e-3f);
  glm::vec3 world = camera_->ScreenToWorldPoint({100.f, 55.f, 10.f});
  EXPECT_NEAR(world.x, 2.f, 1e-3f);
  EXPECT_NEAR(world.y, 1.f, 1e-3f);
  EXPECT_NEAR(world.z, 0.f, 1e-3f);
}

TEST_F(RenderTest, MirroredProjectionFlipsThePictureAndTheAim) {
  Square({2.f, 1.f, 0.f}, Color::Red());
  const glm::mat4 start = camera_->projectionMatrix();
  // The scale stands on the right, so x is negated before the projection: 20 px right of the
  // centre becomes 20 px left, at 60.
  camera_->setProjectionMatrix(start * glm::scale(glm::mat4(1.f), glm::vec3(-1.f, 1.f, 1.f)));
  Step();
  EXPECT_EQ(Pixel(60, 35), kRed);
  EXPECT_EQ(Pixel(100, 35), kBlack);
  // A finger at the drawn sprite aims at the sprite.
  glm::vec3 world = camera_->ScreenToWorldPoint({60.f, 55.f, camera_->nearClipPlane()});
  EXPECT_NEAR(world.x, 2.f, 1e-3f);
  EXPECT_NEAR(world.y, 1.f, 1e-3f);
  EXPECT_NEAR(world.z, -10.f + camera_->nearClipPlane(), 1e-3f);

  camera_->setProjectionMatrix(start);
  EXPECT_EQ(PixelAfterFrame(100, 35), kRed);
}

TEST_F(RenderTest, DesignAspectIsLetterboxedIntoAnyWindow) {
  struct Case {
    int w, h;
    engine::PixelRect expected;
  };
  const Case cases[] = {
      {160, 90, {0.f, 0.f, 160.f, 90.f}},
      {200, 90, {20.f, 0.f, 160.f, 90.f}},   // wider: bars left and right
      {160, 120, {0.f, 15.f, 160.f, 90.f}},  // taller: bars top and bottom
  };
  camera_->setBackgroundColor({0.f, 0.f, 1.f, 1.f});
  for (const Case& c : cases) {
    Resize(c.w, c.h);
    engine::PixelRect r = camera_->pixelRect();
    EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
    // Resize only feeds the input, so the frame is drawn here before pixels are read. At 200 x 90
    // the picture starts at x 20, which leaves (1, 1) in a bar without blue.
    world().Get<engine::RenderSystem>().Draw();
    EXPECT_EQ(Pixel(1, 1).b, c.expected.x == 0.f && c.expected.y == 0.f ? 255 : 0);
    EXPECT_EQ(Pixel(c.w / 2, c.h / 2).b, 255);
  }
}

TEST_F(RenderTest, MainCameraPrefersTheTaggedOne) {
  engine::GameObject& other = Make("other");
  auto& second = other.AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(), camera_);
  camera_->gameObject().setTag("Untagged");
  EXPECT_EQ(engine::Camera::main(), camera_);  // the first, without a tag
  camera_->gameObject().SetActive(false);
  EXPECT_EQ(engine::Camera::main(), &second);
  other.SetActive(false);
  EXPECT_EQ(engine::Camera::main(), nullptr);
}

TEST_F(RenderTest, ObjectsNearerThanTheNearPlaneAreNotDrawn) {
  Square({0.f, 0.f, -9.9f}, Color::Red());  // 0.1 in front of the camera
  EXPECT_EQ(PixelAfterFrame(80, 45), kBlack);
  camera_->setNearClipPlane(0.05f);
  EXPECT_EQ(PixelAfterFrame(80, 45), kRed);
}

}  // namespace
}  // namespace testing_support
