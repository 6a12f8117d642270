// The layout words: placements on anchors, stacks of bands, and a panel declared from them.

#include <optional>

#include "UiFixture.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widgets.h"

namespace testing_support {
namespace {

using engine::Placement;
using engine::Stack;
namespace anchor = engine::anchor;

// Gives each test a 200 x 120 box with its bottom-left corner at (60, 30), which is the middle of
// the 320 x 180 canvas.
class LayoutTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    box_ = &Widget("box", kBoxMin, {200.f, 120.f});
  }
  // A widget in the box, in the box's own units (its bottom-left corner at 0, 0).
  engine::UiRect Placed(const Placement& place) {
    engine::GameObject& go = engine::AddWidget(*box_, "item", place);
    // The rectangle is read without stepping a frame, so these tests check the layout as it stands
    // right after the widget is added.
    engine::UiRect r = go.GetComponent<engine::RectTransform>()->canvasRect();
    r.min -= kBoxMin;
    return r;
  }
  static constexpr glm::vec2 kBoxMin{60.f, 30.f};
  engine::GameObject* box_ = nullptr;
};

void ExpectRect(const engine::UiRect& r, glm::vec2 min, glm::vec2 size) {
  EXPECT_FLOAT_EQ(r.min.x, min.x);
  EXPECT_FLOAT_EQ(r.min.y, min.y);
  EXPECT_FLOAT_EQ(r.size.x, size.x);
  EXPECT_FLOAT_EQ(r.size.y, size.y);
}

// The offset runs from the anchor to the widget's centre, with y up. For "top right, inward" the
// anchor is (200, 120), the centre (185, 110), and taking off half the size gives a corner at
// (180, 100). Fill takes its margins as left, right, bottom, top: 40, 10, 5, 15 leave 200 - 50 =
// 150 by 120 - 20 = 100, starting at (40, 5).
TEST_F(LayoutTest, APlacementCentresTheWidgetOffItsAnchorOrFillsLessItsMargins) {
  struct Case {
    const char* what;
    Placement place;
    glm::vec2 min, size;
  };
  const Case cases[] = {
      {"middle", {.size = {20.f, 10.f}}, {90.f, 55.f}, {20.f, 10.f}},
      {"top right, inward",
       {.anchor = anchor::kTopRight, .offset = {-15.f, -10.f}, .size = {10.f, 20.f}},
       {180.f, 100.f},
       {10.f, 20.f}},
      {"left",
       {.anchor = anchor::kLeft, .offset = {20.f, 0.f}, .size = {40.f, 20.f}},
       {0.f, 50.f},
       {40.f, 20.f}},
      {"bottom",
       {.anchor = anchor::kBottom, .offset = {0.f, 5.f}, .size = {10.f, 10.f}},
       {95.f, 0.f},
       {10.f, 10.f}},
      {"fill", Placement::Fill(), {0.f, 0.f}, {200.f, 120.f}},
      {"fill less margins", Placement::Fill(40.f, 10.f, 5.f, 15.f), {40.f, 5.f}, {150.f, 100.f}},
  };
  for (const Case& c : cases) {
    // The checks sit in a shared helper, so the trace is what tells which case failed.
    SCOPED_TRACE(c.what);
    ExpectRect(Placed(c.place), c.min, c.size);
  }
}

// Both directions use the same bands, measured from the start edge: 10 to 30, 35 to 65, then 77 to
// 87. Going down, the second band ends 65 below the top, so its item's lower edge is at 120 - 65 =
// 55. The across value shifts the item from the box's middle: 100 - 20 - 25 = 55.
TEST_F(LayoutTest, AStackHandsOutBandsOneAfterAnotherFromItsStartEdge) {
  struct Item {
    float extent;
    std::optional<float> gap;
    float across, width;
    glm::vec2 min, size;
  };
  struct Case {
    const char* what;
    Stack::Axis axis;
    std::vector<Item> items;
  };
  // Padding 10 and spacing 5 in a 200 x 120 box.
  const Case cases[] = {
      {"down from the top",
       Stack::Axis::Down,
       {{20.f, {}, 0.f, 200.f, {0.f, 90.f}, {200.f, 20.f}},
        {30.f, {}, -20.f, 50.f, {55.f, 55.f}, {50.f, 30.f}},
        {10.f, 12.f, 30.f, 40.f, {110.f, 33.f}, {40.f, 10.f}}}},
      {"across from the left",
       Stack::Axis::Across,
       {{20.f, {}, 0.f, 120.f, {10.f, 0.f}, {20.f, 120.f}},
        {30.f, {}, 20.f, 50.f, {35.f, 55.f}, {30.f, 50.f}},
        {10.f, 12.f, -30.f, 40.f, {77.f, 10.f}, {10.f, 40.f}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stack stack(c.axis, 10.f, 5.f);
    for (const Item& item : c.items) {
      // An item's own gap replaces the spacing before it and is not added to it: 65 + 12 = 77, not
      // 82.
      const Stack::Slot slot =
          item.gap ? stack.Next(item.extent, *item.gap) : stack.Next(item.extent);
      ExpectRect(Placed(slot.Place(item.across, item.width)), item.min, item.size);
    }
    // The end is the far edge of the last band, with no spacing or padding after it.
    EXPECT_FLOAT_EQ(stack.end(), 87.f);
  }
}

TEST_F(LayoutTest, AnItemShorterThanItsBandIsCentredInItAndTheStackHangsFromItsEdge) {
  Stack stack(Stack::Axis::Down, 10.f, 5.f);
  const Stack::Slot band = stack.Next(30.f);
  engine::GameObject& go = engine::AddWidget(*box_, "short", band.Place(0.f, 20.f, 10.f));
  auto* rect = go.GetComponent<engine::RectTransform>();
  // The band is 30 deep and the item 10 high, so 10 stays free above it. Its lower edge is
  // therefore 10 of padding plus 20 below the top, at 90.
  EXPECT_FLOAT_EQ(rect->canvasRect().min.y - kBoxMin.y, 120.f - 10.f - 20.f);
  // The box grows: the item stays as far below its top.
  box_->GetComponent<engine::RectTransform>()->sizeDelta.y = 160.f;
  // The box's bottom edge stays where it was, so the added 40 moves its top, and the item with it,
  // from 90 to 130.
  EXPECT_FLOAT_EQ(rect->canvasRect().min.y - kBoxMin.y, 160.f - 10.f - 20.f);
}

TEST_F(LayoutTest, APanelDeclaresACardWithATitleAndRowsOfButtons) {
  const engine::PanelStyle style{.shade = {0.f, 0.f, 0.f, 0.5f},
                                 .card = {0.2f, 0.2f, 0.3f, 1.f},
                                 .title = {.fontSize = 20.f},
                                 .titleHeight = 20.f,
                                 .padding = 10.f,
                                 .spacing = 5.f};
  int behind = 0, yes = 0, no = 0;
  // Made before the panel, so the panel draws over it and gets its presses first.
  MakeButton("behind", {0.f, 0.f}, {50.f, 50.f}, behind);
  engine::Panel panel(canvas_->gameObject(), "Panel", {200.f, 150.f}, "TITLE", style);
  const Stack::Slot row = panel.AddRow(30.f);
  engine::ButtonParts left = engine::AddButton(panel.card(), row.Place(-50.f, 90.f), "Yes",
                                               engine::Color::Green(), [&yes] { ++yes; });
  engine::AddButton(panel.card(), panel.AddRow(40.f, 20.f).Place(0.f, 180.f), "No",
                    engine::Color::Red(), [&no] { ++no; }, {.fontSize = 24.f});
  Step();

  auto rectOf = [](const engine::GameObject& go) {
    return go.GetComponent<engine::RectTransform>()->canvasRect();
  };
  ExpectRect(rectOf(panel.root()), {0.f, 0.f}, {320.f, 180.f});
  // The card is centred on the canvas: (320 - 200) / 2 = 60 and (180 - 150) / 2 = 15, which puts
  // its top at 165.
  ExpectRect(rectOf(panel.card()), {60.f, 15.f}, {200.f, 150.f});
  ExpectRect(rectOf(panel.title().gameObject()), {70.f, 135.f}, {180.f, 20.f});
  EXPECT_EQ(panel.title().text(), "TITLE");
  EXPECT_FLOAT_EQ(panel.title().fontSize, 20.f);
  // Rows: 35 below the card's top, then 20 more below the first row.
  ExpectRect(rectOf(left.button.gameObject()), {65.f, 100.f}, {90.f, 30.f});
  ExpectRect(rectOf(left.caption.gameObject()), {65.f, 100.f}, {90.f, 30.f});
  EXPECT_EQ(left.button.gameObject().name(), "Yes");
  EXPECT_EQ(left.caption.text(), "Yes");
  EXPECT_EQ(left.image.color(), engine::Color::Green());

  // A press on the caption reaches its button; the shade keeps presses beside the card from
  // what is behind the panel.
  Click({110.f, 115.f});
  // The second row lies 85 to 125 below the card's top, from y 40 to 80, so this press lands in
  // its middle.
  Click({160.f, 60.f});
  Click({5.f, 5.f});
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 1);
  EXPECT_EQ(behind, 0);
  panel.root().SetActive(false);
  Step();
  // With the root switched off, the same two presses no longer meet the panel: the first runs
  // nothing and the second reaches the button behind.
  Click({110.f, 115.f});
  Click({5.f, 5.f});
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(behind, 1);
}

}  // namespace
}  // namespace testing_support
