// A canvas drawn for a camera follows the camera's left-right mirror; an overlay canvas and
// labels turned around inside a mirrored canvas read the right way.

#include <glm/gtc/matrix_transform.hpp>

#include "UiFixture.h"
#include "engine/render/Camera.h"

namespace testing_support {
namespace {

class CameraCanvas : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::GameObject& go = Make("Main Camera");
    go.setTag("MainCamera");
    go.transform().setPosition({0.f, 0.f, -10.f});
    camera_ = &go.AddComponent<engine::Camera>();
    camera_->setBackgroundColor({0.f, 0.f, 0.f, 1.f});
    canvas_->setWorldCamera(camera_);
  }
  void Mirror(bool on) {
    camera_->ResetProjectionMatrix();
    if (on)
      camera_->setProjectionMatrix(camera_->projectionMatrix() *
                                   glm::scale(glm::mat4(1.f), glm::vec3(-1.f, 1.f, 1.f)));
  }
  // Pixels are read with a top-left origin; widgets are placed bottom-left.
  bool Lit(int x, int yUp) { return Pixel(x, 179 - yUp).r > 128; }
  // Lit pixels in a column of the region (x, y0..y1), y up.
  int ColumnCount(int x, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) n += Lit(x, y);
    return n;
  }
  // Whether an "L" drawn in [x0, x1) reads the right way: its upright stroke, the column with
  // the most ink, is left of its middle.
  bool ReadsRight(int x0, int x1, int y0, int y1) {
    int best = -1, bestCount = 0, first = -1, last = -1;
    for (int x = x0; x < x1; ++x) {
      const int n = ColumnCount(x, y0, y1);
      if (n == 0) continue;
      if (first < 0) first = x;
      last = x;
      if (n > bestCount) bestCount = n, best = x;
    }
    EXPECT_GE(best, 0) << "no ink in [" << x0 << ", " << x1 << ")";
    return best >= 0 && best - first < last - best;
  }
  engine::Camera* camera_ = nullptr;
};

TEST_F(CameraCanvas, FollowsTheCamerasMirrorInLayoutDrawingAndHits) {
  int clicks = 0;
  engine::Button& button = MakeButton("left", {10.f, 10.f}, {40.f, 40.f}, clicks);
  button.GetComponent<engine::Image>()->setColor({1.f, 0.f, 0.f, 1.f});
  auto* rect = button.GetComponent<engine::RectTransform>();

  Step();
  EXPECT_FALSE(canvas_->mirroredX());
  EXPECT_FLOAT_EQ(rect->canvasRect().min.x, 10.f);
  EXPECT_TRUE(Lit(30, 30));
  EXPECT_FALSE(Lit(290, 30));

  Mirror(true);
  Step();
  EXPECT_TRUE(canvas_->mirroredX());
  EXPECT_FLOAT_EQ(rect->canvasRect().min.x, 270.f);
  EXPECT_TRUE(rect->canvasRect().mirrored);
  EXPECT_FALSE(Lit(30, 30));
  EXPECT_TRUE(Lit(290, 30));
  Click({290.f, 30.f});
  EXPECT_EQ(clicks, 1);
  Click({30.f, 30.f});
  EXPECT_EQ(clicks, 1);

  Mirror(false);
  Step();
  EXPECT_FLOAT_EQ(rect->canvasRect().min.x, 10.f);
  EXPECT_FALSE(rect->canvasRect().mirrored);

  // Without a camera the canvas is an overlay: the mirror does not reach it.
  canvas_->setWorldCamera(nullptr);
  Mirror(true);
  Step();
  EXPECT_FALSE(canvas_->mirroredX());
  EXPECT_FLOAT_EQ(rect->canvasRect().min.x, 10.f);
  EXPECT_TRUE(Lit(30, 30));
}

TEST_F(CameraCanvas, LabelsReadMirroredUnlessTurnedAroundOrOnAnOverlay) {
  struct Case {
    const char* name;
    bool mirrored;     // the camera's view
    bool followsView;  // the canvas is drawn for the camera
    bool turned;       // the label is turned 180 degrees about the vertical axis
    bool readsRight;
    float expectedMinX;
  };
  const Case cases[] = {
      {"plain", false, true, false, true, 20.f},
      {"mirrored view", true, true, false, false, 220.f},
      {"mirrored view, turned label", true, true, true, true, 220.f},
      {"overlay under a mirrored view", true, false, false, true, 20.f},
  };
  // Turned about its middle, as a label is turned in place.
  engine::GameObject& go = Widget("label", {60.f, 90.f}, {80.f, 100.f});
  go.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
  auto& label = go.AddComponent<engine::Text>();
  label.setText("L");
  label.fontSize = 90.f;
  label.setColor({1.f, 1.f, 1.f, 1.f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    canvas_->setWorldCamera(c.followsView ? camera_ : nullptr);
    Mirror(c.mirrored);
    go.transform().setLocalEulerAngles({0.f, c.turned ? 180.f : 0.f, 0.f});
    Step();
    const engine::UiRect r = go.GetComponent<engine::RectTransform>()->canvasRect();
    EXPECT_FLOAT_EQ(r.min.x, c.expectedMinX);
    EXPECT_EQ(r.mirrored, !c.readsRight);
    const int x0 = static_cast<int>(r.min.x);
    EXPECT_EQ(ReadsRight(x0, x0 + 80, 40, 140), c.readsRight);
  }
}

}  // namespace
}  // namespace testing_support
