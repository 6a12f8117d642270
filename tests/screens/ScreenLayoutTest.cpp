// Where the match screens put their widgets on the 1280 x 720 design canvas: the heads-up
// line and every row of the panels' cards, as the screens were first laid out by hand.

#include <sstream>

#include "ScreenFixture.h"
#include "content/MatchScreens.h"
#include "engine/ui/RectTransform.h"
#include "screens/UISinglePlayer.h"
#include "screens/UITwoPlayer.h"

using namespace testing_support;

namespace {

// One row of a layout table. ExpectLayout walks a table row by row, resolves the path with Find
// from the screen's root object and compares the found widget's canvas rect with the four numbers.
// The root's own name is not part of the path.
struct Expected {
  const char* path;  // names from the screen's object down, '/' between
  // x and y are the lower left corner, with y growing upwards, and they are canvas positions even
  // for nested widgets: the pause card starts at 380, 100 and its title at 400, 525, not at 20,
  // 425.
  float x, y, w, h;  // canvas rect
  // Only its centre and height count: the width of a centred title's rect does not move it.
  bool titleOnly = false;
};

// The pause button is centred: 604 plus half of 72 is 640, the middle of 1280. A renamed object
// breaks its own row and the rows of everything below it.
const Expected kSinglePlayer[] = {
    {"Score", 20, 620, 260, 84},
    {"Score/Caption", 30, 632, 120, 60},
    {"Score/Value", 165, 627, 110, 70},
    {"Money", 1000, 620, 260, 84},
    {"Money/Coin", 1024, 640, 44, 44},
    {"Money/Value", 1085, 627, 160, 70},
    {"Pause", 604, 626, 72, 72},
    {"Pause panel", 0, 0, 1280, 720},
    {"Pause panel/Card", 380, 100, 520, 520},
    {"Pause panel/Card/Title", 400, 525, 480, 70, true},
    {"Pause panel/Card/Sound caption", 420, 442, 200, 56},
    {"Pause panel/Card/Sound", 650, 440, 200, 60},
    {"Pause panel/Card/Music caption", 420, 367, 200, 56},
    {"Pause panel/Card/Music", 650, 365, 200, 60},
    {"Pause panel/Card/Controls", 420, 290, 440, 60},
    {"Pause panel/Card/Resume", 420, 187, 440, 76},
    {"Pause panel/Card/Home", 420, 117, 440, 56},
    {"Revive panel/Card", 360, 90, 560, 540},
    {"Revive panel/Card/Title", 390, 535, 500, 70, true},
    {"Revive panel/Card/Count-down", 540, 410, 200, 120},
    {"Revive panel/Card/Revive", 410, 300, 460, 80},
    {"Revive panel/Card/Revive/Caption", 450, 300, 420, 80},
    {"Revive panel/Card/Revive/Coin", 813, 323, 34, 34},
    {"Revive panel/Card/Revive/Price", 685, 310, 120, 60},
    {"Revive panel/Card/Free revive (watch a video)", 410, 210, 460, 70},
    {"Revive panel/Card/No thanks", 490, 127, 300, 56},
    {"Game over panel/Card", 360, 90, 560, 540},
    {"Game over panel/Card/Title", 390, 535, 500, 70, true},
    {"Game over panel/Card/Score", 400, 455, 260, 50},
    {"Game over panel/Card/Score value", 680, 455, 180, 50},
    {"Game over panel/Card/Best", 400, 395, 260, 50},
    {"Game over panel/Card/Best value", 680, 395, 180, 50},
    {"Game over panel/Card/Coins earned", 400, 335, 260, 50},
    {"Game over panel/Card/Coins earned value", 680, 335, 180, 50},
    {"Game over panel/Card/Play again", 420, 210, 440, 80},
    {"Game over panel/Card/Home", 420, 130, 440, 60},
};

// The two scores mirror each other: 1280 - 30 - 160 gives the right one's x of 1090. Here the
// clock holds the middle, ending at 740, and the pause button follows at 754.
const Expected kTwoPlayer[] = {
    {"Left score", 30, 614, 160, 96},
    {"Left score/Value", 30, 614, 160, 96},
    {"Right score", 1090, 614, 160, 96},
    {"Clock/Time", 540, 624, 200, 76},
    {"Pause", 754, 626, 72, 72},
    {"Pause panel/Card", 380, 180, 520, 360},
    {"Pause panel/Card/Title", 400, 445, 480, 70, true},
    {"Pause panel/Card/Resume", 420, 320, 440, 80},
    {"Pause panel/Card/Home", 420, 230, 440, 60},
    {"Game over panel/Card", 340, 110, 600, 500},
    {"Game over panel/Card/Title", 390, 525, 500, 60, true},
    {"Game over panel/Card/Winner", 360, 445, 560, 70},
    {"Game over panel/Card/Left", 450, 335, 160, 110},
    {"Game over panel/Card/Dash", 610, 335, 60, 110},
    {"Game over panel/Card/Right", 670, 335, 160, 110},
    {"Game over panel/Card/Play again", 420, 230, 440, 80},
    {"Game over panel/Card/Home", 420, 145, 440, 60},
};

class ScreenLayout : public ScreenTest {
 protected:
  // The base set-up comes first because it creates the match controller that Team and the screen
  // builders use.
  void SetUp() override {
    ScreenTest::SetUp();
    world().input().Queue(engine::InputEvent::Resize(1280, 720));
    // Takes in the queued resize now, since these tests never step a frame and build the screen
    // right after set-up.
    world().input().BeginFrame();
  }

  // The first object of that name at each step down.
  static const engine::GameObject* Find(const engine::GameObject& root, const std::string& path) {
    const engine::GameObject* at = &root;
    std::istringstream names(path);
    // An empty path yields the root itself. The check of `at` ends the walk as soon as a step has
    // found nothing.
    for (std::string name; at && std::getline(names, name, '/');) {
      const engine::GameObject* next = nullptr;
      for (const engine::Transform* child : at->transform().children())
        if (child->gameObject().name() == name) {
          next = &child->gameObject();
          break;
        }
      // Null when no child matched, so a broken path gives null rather than the last object
      // reached. Active state is not looked at, which lets closed panels be measured too.
      at = next;
    }
    return at;
  }

  static void ExpectLayout(const engine::GameObject& screen, const Expected* begin,
                           const Expected* end) {
    for (const Expected* e = begin; e != end; ++e) {
      // Names the row in a failure, as the checks below are shared by all rows.
      SCOPED_TRACE(e->path);
      const engine::GameObject* go = Find(screen, e->path);
      // A missing object or rect ends the whole walk, leaving later rows unchecked; a wrong number
      // below only fails its own check and the walk goes on.
      ASSERT_NE(go, nullptr);
      const auto* rect = go->GetComponent<engine::RectTransform>();
      ASSERT_NE(rect, nullptr);
      const engine::UiRect r = rect->canvasRect();
      if (e->titleOnly) {
        // A title at 400 with width 480 must be centred on 640, whatever its real width.
        EXPECT_FLOAT_EQ(r.center().x, e->x + e->w * 0.5f);
      } else {
        EXPECT_FLOAT_EQ(r.min.x, e->x);
        EXPECT_FLOAT_EQ(r.size.x, e->w);
      }
      EXPECT_FLOAT_EQ(r.min.y, e->y);
      EXPECT_FLOAT_EQ(r.size.y, e->h);
    }
  }
};

TEST_F(ScreenLayout, TheSinglePlayerScreenPlacesEveryWidgetWhereItWasLaidOut) {
  // Inactive teams field no fighters, but Team still hooks them into the match as its left and
  // right groups.
  Group& player = Team("player", ControlArea::Human, false, false);
  Group& computer = Team("computer", ControlArea::Computer, true, false);
  UISinglePlayer& screen = content::BuildSinglePlayerScreen(*match_, player, computer);
  ExpectLayout(screen.gameObject(), std::begin(kSinglePlayer), std::end(kSinglePlayer));
}

TEST_F(ScreenLayout, TheTwoPlayerScreenPlacesEveryWidgetWhereItWasLaidOut) {
  Group& left = Team("left", ControlArea::Left, false, false);
  Group& right = Team("right", ControlArea::Right, true, false);
  UITwoPlayer& screen = content::BuildTwoPlayerScreen(*match_, left, right);
  // Measured as built, before the screen's first frame has run.
  ExpectLayout(screen.gameObject(), std::begin(kTwoPlayer), std::end(kTwoPlayer));
}

}  // namespace
