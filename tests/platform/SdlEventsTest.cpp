// SDL's events as the game gets them: window keys, pause on minimising, and game controllers
// (SDL's virtual joysticks standing in for real ones) in the slots the players read.

#include <gtest/gtest.h>

#include <vector>

#include <SDL.h>

#include "TestWorld.h"
#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/runtime/SdlEvents.h"

using namespace testing_support;
using engine::SdlEvents;

namespace {

// Keeps every pause call in order, so a repeated call shows up as an extra entry.
class Pauses final : public engine::Component {
 public:
  std::vector<bool> seen;

 protected:
  void OnApplicationPause(bool paused) override { seen.push_back(paused); }
};

class Events : public TestWorld {
 protected:
  // Hands the event straight to Translate, bypassing SDL's queue; the returned action is what the
  // window's owner is asked to do.
  SdlEvents::WindowAction Send(const SDL_Event& e) { return events_.Translate(e, world()); }
  static SDL_Event Key(Uint32 type, SDL_Scancode code) {
    // Zeroing the event leaves key.repeat at 0, so a key down reads as a fresh press.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
  }
  static SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  SdlEvents events_;
};

// F11 is answered through the return value, on the press and not on the release. The back keys
// return None and show up in Input as Escape instead, once a Step has followed the event.
TEST_F(Events, F11IsTheWindowsAndEscapeOrAndroidsBackIsTheBackKey) {
  EXPECT_EQ(Send(Key(SDL_KEYDOWN, SDL_SCANCODE_F11)), SdlEvents::WindowAction::ToggleFullscreen);
  EXPECT_EQ(Send(Key(SDL_KEYUP, SDL_SCANCODE_F11)), SdlEvents::WindowAction::None);
  Step();
  for (SDL_Scancode back : {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_AC_BACK}) {
    SCOPED_TRACE(back);
    EXPECT_EQ(Send(Key(SDL_KEYDOWN, back)), SdlEvents::WindowAction::None);
    Step();
    EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
    Send(Key(SDL_KEYUP, back));
    Step();
    EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::Escape));
  }
}

TEST_F(Events, MinimisingPausesOnceAndRestoringResumes) {
  Pauses& pauses = Make().AddComponent<Pauses>();
  for (Uint8 what : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                     SDL_WINDOWEVENT_RESIZED}) {
    Send(Window(what));
    Step();
  }
  // Four events leave two entries: the second minimise adds no second true, and the resize adds
  // nothing.
  EXPECT_EQ(pauses.seen, (std::vector<bool>{true, false}));
}

// SDL's range is lopsided, -32768 to 32767, yet both ends must give exactly 1 in size; dividing by
// 32767 alone would give about -1.00003. SDL counts down as positive on the Y axes, so their sign
// is flipped. A trigger slightly below zero is held at 0.
TEST(ControllerAxes, SticksPointUpAndTriggersRunFromZeroToOne) {
  struct Case {
    SDL_GameControllerAxis axis;
    Sint16 value;
    float expected;
  };
  for (Case c :
       {Case{SDL_CONTROLLER_AXIS_LEFTX, 32767, 1.f}, Case{SDL_CONTROLLER_AXIS_LEFTX, -32768, -1.f},
        Case{SDL_CONTROLLER_AXIS_LEFTY, 32767, -1.f},  // pushed down
        Case{SDL_CONTROLLER_AXIS_RIGHTY, -32768, 1.f},
        Case{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, 1.f},
        Case{SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, 0.f},
        Case{SDL_CONTROLLER_AXIS_TRIGGERLEFT, -5, 0.f}}) {
    SCOPED_TRACE(testing::Message() << c.axis << " " << c.value);
    EXPECT_FLOAT_EQ(SdlEvents::AxisValue(c.axis, c.value), c.expected);
  }
}

// Virtual controllers through SDL's own game-controller layer.
class Controllers : public Events {
 protected:
  void SetUp() override {
    Events::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  }
  void TearDown() override {
    // Opened controllers are closed while their devices and the subsystem still exist, then the
    // virtual devices go, then the subsystem, and the world last.
    events_.CloseControllers();
    // Runs from the end because detaching a device shifts the indices of those after it; real
    // controllers are left attached.
    for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
      if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Events::TearDown();
  }
  // A controller plugged in; returns its instance id.
  SDL_JoystickID Attach() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With SDL's full controller counts, the tests can use the SDL_CONTROLLER_AXIS and
    // SDL_CONTROLLER_BUTTON values directly as virtual axis and button numbers.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test controller";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    // A device index changes as others come and go, while the instance id stays with the
    // controller, so the id is what gets returned and Detach looks the index up again.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    Pump();
    return id;
  }
  void Detach(SDL_JoystickID id) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    Pump();
  }
  // Polling makes SDL pick up virtual plug, axis and button changes and queue them as events. Each
  // goes through Translate, and the Step afterwards lets the checks on Input see the result, so
  // every change to a joystick needs a Pump.
  void Pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Send(e);
    Step();
  }
  static SDL_Joystick* Joystick(SDL_JoystickID id) { return SDL_JoystickFromInstanceID(id); }
  static const engine::GamePad& Pad(int slot) { return engine::Input::GetGamePad(slot); }
};

// The first two controllers get slots 0 and 1. Removing the first frees 0 without moving the
// second down from 1, and the third then fills 0 rather than opening slot 2.
TEST_F(Controllers, EachTakesTheLowestFreeSlotAndLeavesTheOthersWhereTheyAre) {
  const SDL_JoystickID first = Attach(), second = Attach();
  EXPECT_EQ(events_.PadSlot(first), 0);
  EXPECT_EQ(events_.PadSlot(second), 1);
  EXPECT_TRUE(Pad(0).connected());
  EXPECT_TRUE(Pad(1).connected());

  Detach(first);
  EXPECT_FALSE(Pad(0).connected());
  EXPECT_TRUE(Pad(1).connected()) << "the second player keeps their controller";
  const SDL_JoystickID third = Attach();
  EXPECT_EQ(events_.PadSlot(third), 0) << "a controller plugged in takes the free first slot";
  EXPECT_TRUE(Pad(0).connected());
}

TEST_F(Controllers, SticksTriggersAndTheBackButtonReachTheGame) {
  // This controller just occupies slot 0, so the one under test lands in slot 1 and input sent to
  // the wrong pad would be noticed.
  Attach();
  const SDL_JoystickID id = Attach();
  ASSERT_EQ(events_.PadSlot(id), 1);
  SDL_Joystick* joystick = Joystick(id);
  ASSERT_NE(joystick, nullptr);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, 32767);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  Pump();
  EXPECT_FLOAT_EQ(Pad(1).axis(engine::PadAxis::LeftX), -1.f);
  EXPECT_FLOAT_EQ(Pad(1).axis(engine::PadAxis::LeftY), -1.f) << "pushed down is down";
  EXPECT_FLOAT_EQ(Pad(1).trigger(), 1.f);
  EXPECT_EQ(Pad(0).trigger(), 0.f) << "the other controller is untouched";

  // The controller's back button arrives as the same Escape key that the keyboard's back keys
  // produce, with its own press and release.
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_BACK, 1);
  Pump();
  EXPECT_TRUE(engine::Input::GetKeyDown(engine::KeyCode::Escape));
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_BACK, 0);
  Pump();
  EXPECT_TRUE(engine::Input::GetKeyUp(engine::KeyCode::Escape));

  // Unplugged, it reads at rest.
  Detach(id);
  // The right trigger was still fully pressed when the controller was detached, so the 0 expected
  // next shows that the slot is cleared and does not keep its last value.
  EXPECT_FALSE(Pad(1).connected());
  EXPECT_EQ(Pad(1).trigger(), 0.f);
}

}  // namespace
