/*
 * Each test builds widgets under the fixture's canvas, steps frames, and then checks either the
 * computed state or the drawn pixels. Widget positions count up from the bottom-left while Pixel
 * rows count down from the top, so a check on the screen has to flip y. A change needs a Step
 * before its pixels can be read, whereas canvasRect is read straight after a layout change.
 */
#include "UiFixture.h"

namespace testing_support {
namespace {

TEST_F(UiTest, LabelIsRenderedAgainOnlyWhenItsTextChanges) {
  engine::GameObject& go = Widget("label", {0.f, 0.f}, {320.f, 180.f});
  auto& label = go.AddComponent<engine::Text>();
  label.setText("12");
  Step();
  ASSERT_EQ(label.renderCount(), 1u);
  EXPECT_GT(label.renderedWidth(), 0);
  Step(3);
  // Setting the same text again must not cost a render, so the count stays at 1 through this and
  // the colour change.
  label.setText("12");
  label.setColor(engine::Color::Red());  // applied when drawn
  Step();
  EXPECT_EQ(label.renderCount(), 1u);
  label.setText("13");
  Step(2);
  EXPECT_EQ(label.renderCount(), 2u);
  // The glyphs are drawn in the label's colour.
  bool red = false;
  // Alignment is left at its default, and the scan covers the middle of the 320 x 180 screen. The
  // low green limit keeps white glyphs from passing as red.
  for (int x = 140; x < 180 && !red; ++x)
    for (int y = 75; y < 105 && !red; ++y) red = Pixel(x, y).r > 200 && Pixel(x, y).g < 60;
  EXPECT_TRUE(red);
}

TEST_F(UiTest, TextAlignmentPlacesTheGlyphs) {
  engine::GameObject& go = Widget("label", {0.f, 0.f}, {320.f, 180.f});
  auto& label = go.AddComponent<engine::Text>();
  label.setText("I");
  label.alignment = engine::TextAlign::Left;
  label.verticalAlignment = engine::TextVAlign::Top;
  Step();
  // Bounds are half-open, with y counted from the top: rows 0 to 39 are the top edge, 140 to 179
  // the bottom.
  auto litIn = [&](int x0, int x1, int y0, int y1) {
    for (int x = x0; x < x1; ++x)
      for (int y = y0; y < y1; ++y)
        if (Pixel(x, y).r > 128) return true;
    return false;
  };
  EXPECT_TRUE(litIn(0, 30, 0, 40));
  EXPECT_FALSE(litIn(290, 320, 140, 180));
  label.alignment = engine::TextAlign::Right;
  label.verticalAlignment = engine::TextVAlign::Bottom;
  Step();
  EXPECT_FALSE(litIn(0, 30, 0, 40));
  EXPECT_TRUE(litIn(290, 320, 140, 180));
}

TEST_F(UiTest, FillAmountIsClampedAndFillsFromTheLeft) {
  engine::GameObject& go = Widget("bar", {0.f, 0.f}, {200.f, 20.f});
  auto& image = go.AddComponent<engine::Image>();
  image.type = engine::Image::Type::Filled;
  const std::pair<float, float> clamps[] = {{-1.f, 0.f}, {0.3f, 0.3f}, {7.f, 1.f}};
  for (auto [given, kept] : clamps) {
    image.setFillAmount(given);
    EXPECT_FLOAT_EQ(image.fillAmount(), kept);
  }
  image.setFillAmount(0.5f);
  Step();
  // The bar covers rows 160 to 179, and half of its 200 pixels ends at x = 100, between the two
  // samples.
  EXPECT_EQ(Pixel(90, 170).r, 255);
  EXPECT_EQ(Pixel(110, 170).r, 0);
}

TEST_F(UiTest, AnchorsPivotAndSizeLayOutWidgetsScaledWithTheWindow) {
  engine::GameObject& panel = Make("panel");
  panel.transform().SetParent(&canvas_->transform(), false);
  auto& p = panel.AddComponent<engine::RectTransform>();
  p.Place({1.f, 1.f}, {-10.f, -10.f}, {100.f, 50.f});
  p.pivot = {1.f, 1.f};  // top-right corner, 10 units in
  engine::GameObject& child = Make("child");
  child.transform().SetParent(&panel.transform(), false);
  auto& c = child.AddComponent<engine::RectTransform>();
  c.anchorMin = {0.f, 0.f};
  c.anchorMax = {0.5f, 1.f};
  c.sizeDelta = {0.f, -10.f};

  // The anchor (320, 180) moved by -10 puts the pivot at (310, 170); taking off the 100 x 50 size
  // gives (210, 120).
  engine::UiRect r = p.canvasRect();
  EXPECT_FLOAT_EQ(r.min.x, 210.f);
  EXPECT_FLOAT_EQ(r.min.y, 120.f);
  // The anchors span half the panel's width, 50, and its full height, 50. The -10 leaves 40,
  // centred, so the bottom is 120 + 5.
  engine::UiRect cr = c.canvasRect();
  EXPECT_FLOAT_EQ(cr.min.x, 210.f);
  EXPECT_FLOAT_EQ(cr.size.x, 50.f);
  EXPECT_FLOAT_EQ(cr.min.y, 125.f);
  EXPECT_FLOAT_EQ(cr.size.y, 40.f);

  // Twice the reference size: twice the pixels, same layout in canvas units.
  Resize(640, 360);
  EXPECT_FLOAT_EQ(canvas_->scaleFactor(), 2.f);
  EXPECT_FLOAT_EQ(p.canvasRect().min.x, 210.f);
  panel.AddComponent<engine::Image>();
  Step();
  // Canvas point (215, 125) doubles to (430, 250), which is row 110 from the top. The next sample,
  // at 205, lies left of the panel's edge at 210.
  EXPECT_EQ(Pixel(2 * 215, 360 - 2 * 125).r, 255);
  EXPECT_EQ(Pixel(2 * 205, 360 - 2 * 125).r, 0);

  // A scale on the transform scales about the pivot.
  panel.transform().setLocalScale({0.5f, 0.5f, 1.f});
  // The pivot stays at x = 310 while the width halves to 50, so the left edge moves to 260.
  r = p.canvasRect();
  EXPECT_FLOAT_EQ(r.min.x, 260.f);
  EXPECT_FLOAT_EQ(r.size.x, 50.f);
}

}  // namespace
}  // namespace testing_support
