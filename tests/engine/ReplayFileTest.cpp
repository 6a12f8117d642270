// The replay file: what the writer writes reads back bit for bit, and what the reader must
// refuse (it comes from outside) is refused with the line and the reason.

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/runtime/ReplayFile.h"

namespace {

using engine::InputEvent;
using engine::KeyCode;
using engine::ReplayFile;
using engine::World;

// Two floats are compared by bit pattern, because == takes -0.f for 0.f and would let a lost sign
// through.
std::uint32_t Bits(float f) {
  return std::bit_cast<std::uint32_t>(f);
}

// Builds the replay that the round trip writes and reads, with values that are awkward to put into
// text: the ends of ranges, characters that need escaping and floats without a short decimal form.
// Entries are added in frame order, as the reader refuses a frame number lower than the one before
// it.
engine::Replay Sample() {
  engine::Replay r;
  r.header.seed = 18446744073709551615ull;
  r.header.scene = "Two \"quoted\"\tPlayer";
  // The line break, the backslash, the control byte and the two-byte UTF-8 character must come
  // back unchanged although a setting has only one line in the file.
  r.header.settings = {"game.modeDuration=2", "setting.flip=a\nb\\c\x7f\xc3\xa9"};
  r.header.screenWidth = 1920;
  r.header.screenHeight = 1080;
  r.header.clock = engine::LocalDateTime{2024, 2, 29, 23, 59, 60};
  r.header.botPlayed = true;
  r.header.record = R"({"money":12.5,"scoreList":[3,1]})";
  // Only frames 1, 3 and 7 set a length, so three frame times are expected back, not nine.
  r.script.SetFrameTime(1, 1.f / 60.f);
  r.script.Add(1, InputEvent::Resize(1920, 1080));
  r.script.Add(2, InputEvent::MouseDown({612.5f, 0.1f}, 0));
  r.script.SetFrameTime(3, 0.0173f);
  r.script.Add(3, InputEvent::MouseMove({-3.25e-3f, 7e6f}));
  // Neither a third nor two sevenths ends in decimal, so the writer has to give enough digits for
  // the same float to be found again.
  r.script.Add(3, InputEvent::MouseUp({1.f / 3.f, 2.f / 7.f}, 2));
  r.script.Add(4, InputEvent::TouchDown(1, {100.f, 200.f}));
  r.script.Add(4, InputEvent::TouchMove(1, {101.5f, -0.f}));
  r.script.Add(5, InputEvent::TouchUp(1, {102.f, 203.f}));
  r.script.Add(5, InputEvent::TouchCancel(0));
  r.script.Add(6, InputEvent::KeyDown(KeyCode::Escape));
  r.script.Add(6, World::AppEvent::Pause);
  // A length of zero is the lower limit that the reader takes; 2 and -0.01 are refused.
  r.script.SetFrameTime(7, 0.f);
  r.script.Add(7, InputEvent::KeyUp(KeyCode::F12));
  r.script.Add(7, InputEvent::PadConnect(1));
  r.script.Add(7, InputEvent::PadAxisMove(1, engine::PadAxis::RightTrigger, -0.3125f));
  r.script.Add(8, InputEvent::PadDisconnect(1));
  r.script.Add(8, World::AppEvent::Resume);
  r.script.Add(9, World::AppEvent::Quit);
  // At least the frame of the last entry: an end line that says fewer frames than that is refused.
  r.script.setFrames(9);
  r.ended = true;
  return r;
}

TEST(ReplayFile, WhatIsWrittenReadsBackBitForBit) {
  const engine::Replay written = Sample();
  const std::optional<std::string> text = ReplayFile::Format(written);
  ASSERT_TRUE(text);
  std::string error;
  const std::optional<engine::Replay> read = ReplayFile::Parse(*text, error);
  ASSERT_TRUE(read) << error << "\n" << *text;

  const engine::ReplayHeader &a = written.header, &b = read->header;
  EXPECT_EQ(b.seed, a.seed);
  EXPECT_EQ(b.scene, a.scene);
  EXPECT_EQ(b.settings, a.settings);
  EXPECT_EQ(b.screenWidth, 1920);
  EXPECT_EQ(b.screenHeight, 1080);
  EXPECT_EQ(b.clock, a.clock);
  EXPECT_TRUE(b.botPlayed);
  EXPECT_EQ(b.record, a.record);
  EXPECT_TRUE(read->ended);
  EXPECT_EQ(read->script.frames(), 9u);

  ASSERT_EQ(read->script.frameTimes().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(read->script.frameTimes()[i].frame, written.script.frameTimes()[i].frame);
    EXPECT_EQ(Bits(read->script.frameTimes()[i].dt), Bits(written.script.frameTimes()[i].dt));
  }
  const auto &we = written.script.events(), &re = read->script.events();
  ASSERT_EQ(re.size(), we.size());
  for (std::size_t i = 0; i < we.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(re[i].frame, we[i].frame);
    EXPECT_EQ(re[i].kind, we[i].kind);
    EXPECT_EQ(re[i].app, we[i].app);
    EXPECT_EQ(re[i].input.kind, we[i].input.kind);
    // A mouse-move line carries a position and nothing else, so the id has no way through the file
    // and is not compared.
    if (we[i].input.kind != InputEvent::Kind::MouseMove) {
      EXPECT_EQ(re[i].input.id, we[i].input.id);
    }
    EXPECT_EQ(Bits(re[i].input.position.x), Bits(we[i].input.position.x));
    EXPECT_EQ(Bits(re[i].input.position.y), Bits(we[i].input.position.y));
  }
}

// With no end line the frame count falls back to the last entry's frame, here 40 from the
// mouse-down, and the ended flag stays false so that a caller can tell a broken-off run from a
// finished one.
TEST(ReplayFile, ARunCutShortPlaysToItsLastEntry) {
  std::string error;
  const auto replay = ReplayFile::Parse(
      "nockout-replay 1\nseed 3\nscene \"Menu\"\n1 dt 0.016666668\n40 mouse-down 0 1 2\n", error);
  ASSERT_TRUE(replay) << error;
  EXPECT_FALSE(replay->ended);
  EXPECT_EQ(replay->script.frames(), 40u);
  EXPECT_EQ(replay->header.screenWidth, 1280);  // what a run starts with when the file says nothing
  EXPECT_FALSE(replay->header.botPlayed);
}

TEST(ReplayFile, RefusesWhatItDoesNotExpectSayingWhere) {
  const std::string head = "nockout-replay 1\nseed 3\nscene \"Menu\"\n";
  struct Case {
    std::string text;
    const char* error;
  };
  // Most cases spoil one thing in an otherwise valid file. Some numbers sit just past a limit:
  // button 3 where 2 is taken, frame 216000001 where 216000000 is the last. Lines must end in a
  // line break, so a last line without one counts as cut short.
  const std::vector<Case> cases{
      {"", "is empty"},
      {"PK\x03\x04 zip\n", "line 1: is not a replay file"},
      {"nockout-replay 2\nseed 1\n",
       "line 1: is a replay of version '2'; this game reads version 1"},
      {"nockout-replay 1\nscene \"Menu\"\nend 1\n", "has no 'seed' line"},
      {"nockout-replay 1\nseed 1\n", "has no 'scene' line"},
      {head + "seed 4\n", "line 4: 'seed' a second time"},
      {"nockout-replay 1\nseed -1\n", "line 2: seed needs a whole number"},
      {"nockout-replay 1\nseed 18446744073709551616\n", "line 2: seed needs a whole number"},
      {"nockout-replay 1\nseed 1\nscene Menu\n", "line 3: scene needs a name in quotes"},
      {head + "set \"a=\\q\"\n", "line 4: set needs its PATH=VALUE in quotes"},
      {head + "set \"a=b\n", "line 4: set needs its PATH=VALUE in quotes"},
      {head + "record [1]\n", "line 4: record needs the progress record as a JSON object"},
      {head + "record {\"a\":\r1}\n", "line 4: record holds a line break"},
      {head + "clock 2023-02-29 10:00:00\n", "line 4: clock needs a date and a time"},
      {head + "player robot\n", "line 4: player is 'bot' or 'person'"},
      {head + "screen 0 720\n", "line 4: screen needs a width and a height"},
      {head + "colour blue\n", "line 4: unknown entry 'colour'"},
      {head + "\n", "line 4: is empty"},
      {head + "1 dt 0.0166\nseed 2\n", "line 5: 'seed' belongs to the header"},
      {head + "0 dt 0.0166\n", "line 4: a frame number runs from 1"},
      {head + "216000001 dt 0.0166\n", "line 4: a frame number runs from 1 to 216000000"},
      {head + "5 dt 0.0166\n4 mouse-move 1 1\n", "line 5: frame 4 comes after frame 5"},
      {head + "1 dt nan\n", "line 4: dt needs the frame's length in seconds, from 0 to 1"},
      {head + "1 dt 2\n", "line 4: dt needs"},
      {head + "1 dt -0.01\n", "line 4: dt needs"},
      {head + "1 dt 1e-3 x\n", "line 4: dt needs"},
      {head + "1 mouse-down 3 1 1\n", "line 4: mouse-down at frame 1 has the wrong fields"},
      {head + "1 mouse-move 1 inf\n", "line 4: mouse-move at frame 1 has the wrong fields"},
      {head + "1 mouse-move 1 2e7\n", "line 4: mouse-move at frame 1 has the wrong fields"},
      {head + "1 touch-down -1 1 1\n", "line 4: touch-down at frame 1 has the wrong fields"},
      {head + "1 key-down 512\n", "line 4: key-down at frame 1 has the wrong fields"},
      {head + "1 resize 640\n", "line 4: resize at frame 1 has the wrong fields"},
      {head + "1 touch-cancel 0 5\n", "line 4: touch-cancel at frame 1 has the wrong fields"},
      {head + "1 pause now\n", "line 4: pause takes nothing more"},
      {head + "1 jump\n", "line 4: unknown entry 'jump'"},
      {head + "1\n", "line 4: frame 1 names no entry"},
      {head + "9 mouse-move 1 1\nend 8\n", "line 5: end says 8 frames, but frame 9 has input"},
      {head + "end 216000001\n", "line 4: end needs the number of frames run"},
      {head + "end 5\n1 mouse-move 1 1\n", "line 5: comes after the end line"},
      {head + "1 mouse-move 1 1", "line 4: is cut short"},
      {head + "1 mouse-move 1 1" + std::string(5000, ' ') + "\n", "line 4: is longer than 4096"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 120));
    std::string error;
    EXPECT_FALSE(ReplayFile::Parse(c.text, error));
    // The expected text is only a part of the message, so a case may give just the start of a long
    // one.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

TEST(ReplayFile, ReadsOnlyARegularFileOfABoundedSize) {
  testing_support::TempDir dir;
  std::string error;
  EXPECT_FALSE(ReplayFile::Read(dir.path() / "none.replay", error));
  EXPECT_EQ(error, "not found");
  EXPECT_FALSE(ReplayFile::Read(dir.path(), error));
  EXPECT_FALSE(error.empty());
  // This device never comes to an end, so the kind of file has to be checked before anything is
  // read from it; otherwise the test would not return.
  EXPECT_FALSE(ReplayFile::Read("/dev/zero", error));
  EXPECT_NE(error.find("regular file"), std::string::npos) << error;
}

TEST(ReplayFile, LeavesOutAClockTheReaderWouldRefuse) {
  engine::Replay r;
  r.header.scene = "Menu";
  // The writer drops this clock rather than write a line that would make the reader refuse the
  // whole file.
  r.header.clock = engine::LocalDateTime{1969, 12, 31, 23, 0, 0};
  const std::optional<std::string> text = ReplayFile::Format(r);
  ASSERT_TRUE(text);
  std::string error;
  const auto read = ReplayFile::Parse(*text, error);
  ASSERT_TRUE(read) << error;
  EXPECT_FALSE(read->header.clock);
  r.header.record = "{\n}";  // a record must fit on its line
  // The record is stored as it stands on one line, so a line break in it makes Format give up
  // instead of writing a file that cannot be read back.
  EXPECT_FALSE(ReplayFile::Format(r));
}

}  // namespace
