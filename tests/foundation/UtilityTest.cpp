// The utility operations, as tables of inputs and results.

#include <cmath>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/routine/Wait.h"
#include "foundation/VoArray.h"
#include "foundation/VoBool.h"
#include "foundation/VoCorountine.h"
#include "foundation/VoDateTime.h"
#include "foundation/VoDelegate.h"
#include "foundation/VoFloat.h"
#include "foundation/VoInt.h"
#include "foundation/VoString.h"
#include "foundation/VoVec.h"

namespace {

// Zero is the one value written as two digits; the others get no leading zero, so 5 gives "5".
// getHexString writes a single "0" unless its flag asks for two.
TEST(VoStringTest, Hex) {
  struct Case {
    int value;
    const char* hex;
  };
  for (Case c : {Case{0, "00"}, Case{5, "5"}, Case{10, "a"}, Case{15, "f"}, Case{16, "10"},
                 Case{255, "ff"}, Case{256, "100"}, Case{4095, "fff"}})
    EXPECT_EQ(VoString::toHex(c.value), c.hex) << c.value;
  EXPECT_EQ(VoString::getHexString(0), "0");
  EXPECT_EQ(VoString::getHexString(0, true), "00");
}

TEST(VoStringTest, ColourMarkup) {
  EXPECT_EQ(VoString::color("Hi", engine::Color::Red()), "<color=#ff0000ff>Hi</color>");
  EXPECT_EQ(VoString::color("Hi", engine::Color::Blue()), "<color=#0000ffff>Hi</color>");
  // A colour given as text goes into the tag as it stands, with its case kept and no alpha added.
  EXPECT_EQ(VoString::color("Hi", "FF0000"), "<color=#FF0000>Hi</color>");
  // A channel of 1 to 15 contributes one digit only.
  EXPECT_EQ(VoString::color("x", engine::Color32{1, 16, 0, 255}), "<color=#11000ff>x</color>");
  // 0.5 × 255 = 127.5 rounds half to even: 128.
  EXPECT_EQ(VoString::color("x", engine::Color{0.5f, 0.f, 0.f, 1.f}), "<color=#800000ff>x</color>");
}

TEST(VoStringTest, Currency) {
  // The first argument is the limit below which a formatter applies, the second what it divides
  // by. 999 stays under 1000 and is written plain; 1500 passes on to the second formatter and
  // becomes 1.5K.
  VoCurrencyFormatter units(1000, 1, "", 0, "");
  VoCurrencyFormatter thousands(1000000, 1000, "K", 1, ".");
  struct Case {
    int value;
    const char* text;
  };
  for (Case c : {Case{999, "999"}, Case{1500, "1.5K"}, Case{12345, "12.3K"}, Case{12045, "12.4K"},
                 Case{12000, "12.0K"}})
    EXPECT_EQ(VoString::toCurrency(c.value, {units, thousands}), c.text) << c.value;
  // 2000000 is above both limits, so no formatter takes it. An empty list fails the same way, and
  // a divisor of 0 is refused even though 1 lies under the limit of 10.
  EXPECT_THROW(VoString::toCurrency(2000000, {units, thousands}), VoFormatError);
  EXPECT_THROW(VoString::toCurrency(1, {}), VoFormatError);
  EXPECT_THROW(VoString::toCurrency(1, {VoCurrencyFormatter(10, 0)}), VoFormatError);
}

TEST(VoStringTest, FormatAndJoins) {
  EXPECT_EQ(VoString::format("{0} Initialized", "VoAudio"), "VoAudio Initialized");
  // Doubled braces stand for literal ones, so the outer pairs survive and the inner {0} is
  // replaced. In the next line the width of 4 pads "ab" on the left.
  EXPECT_EQ(VoString::format("{{{0}}}", "x"), "{x}");
  EXPECT_EQ(VoString::format("[{0,4}]", "ab"), "[  ab]");
  EXPECT_THROW(VoString::format("{1}", "x"), VoFormatError);
  EXPECT_THROW(VoString::format("{0", "x"), VoFormatError);
  EXPECT_EQ(VoString::endline("a"), "a\n");
  // The first argument is the text being added to. In the three-argument insert, the second goes
  // before it and the third after it.
  EXPECT_EQ(VoString::insertBefore("b", "a"), "ab");
  EXPECT_EQ(VoString::insertAfter("a", "b"), "ab");
  EXPECT_EQ(VoString::insert("b", "a", "c"), "abc");
}

TEST(VoNumberTest, RoundingIsHalfToEven) {
  struct Case {
    float x;
    int rounded;
  };
  for (Case c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{0.49f, 0}, Case{1.5f, 2},
                 Case{4.6f, 5}})
    EXPECT_EQ(VoInt::round(c.x), c.rounded) << c.x;
  // Converting NaN or an out-of-range float to int is undefined in C++, so both need their own
  // answer: NaN gives 0 and too large a value gives the largest int.
  EXPECT_EQ(VoInt::round(NAN), 0);
  EXPECT_EQ(VoInt::round(1e20f), std::numeric_limits<int>::max());
  EXPECT_EQ(VoFloat::pow(2.f, 3.f), 8);
  EXPECT_EQ(VoFloat::pow(2.5f, 1.f), 2);
  EXPECT_EQ(VoFloat::log2(8.f), 3.f);
  // The logarithm is rounded to the nearest whole number: log2(5) is about 2.32 and gives 2,
  // log2(6) is about 2.58 and gives 3.
  EXPECT_EQ(VoFloat::log2(5.f), 2.f);
  EXPECT_EQ(VoFloat::log2(6.f), 3.f);
  EXPECT_EQ(VoInt::log(1000, 10), 3);
  EXPECT_EQ(VoInt::log2(8), 3);
  EXPECT_NEAR(VoFloat::log(8.f, 2), 3.f, 1e-6f);
}

TEST(VoNumberTest, Snapping) {
  struct Case {
    float value, step, floor, roundTo;
  };
  // floor drops the fraction of value / step towards zero: 7.5 / 2 = 3.75 gives 3 steps, 6, and
  // -7.5 gives -6. roundTo adds one step to that, so 8 and -4, unless the value is already a
  // multiple, as 6 is. A step of 0 returns the value unchanged.
  for (Case c : {Case{7.5f, 2.f, 6.f, 8.f}, Case{-7.5f, 2.f, -6.f, -4.f},
                 Case{7.2f, 0.5f, 7.f, 7.5f}, Case{-7.2f, 0.5f, -7.f, -6.5f},
                 Case{1.2f, 0.5f, 1.f, 1.5f}, Case{6.f, 2.f, 6.f, 6.f}, Case{3.f, 0.f, 3.f, 3.f}}) {
    EXPECT_FLOAT_EQ(VoFloat::floor(c.value, c.step), c.floor) << c.value << " " << c.step;
    EXPECT_FLOAT_EQ(VoFloat::roundTo(c.value, c.step), c.roundTo) << c.value << " " << c.step;
  }
  EXPECT_EQ(VoInt::floor(7, 2), 6);
  EXPECT_EQ(VoInt::floor(-7, 2), -6);
  EXPECT_EQ(VoInt::floor(7, 0), 7);
  // The lowest int divided by -1 does not fit an int, so this pair must not reach a plain
  // division.
  EXPECT_EQ(VoInt::floor(std::numeric_limits<int>::lowest(), -1),
            std::numeric_limits<int>::lowest());
  EXPECT_EQ(VoInt::floor(2.7f), 2);
  // Without a step, floor goes down and not towards zero, so -2.1 gives -3.
  EXPECT_EQ(VoInt::floor(-2.1f), -3);
}

TEST(VoNumberTest, ClampsAbsAndNarrowing) {
  EXPECT_EQ(VoFloat::clamp(5.f, 0.f, 1.f), 1.f);
  // Bounds may be left out: here only the lower one applies, and clamp(-5) below has none and
  // returns its input.
  EXPECT_EQ(VoFloat::clamp(-5.f, 0.f), 0.f);
  EXPECT_EQ(VoInt::clamp(5, 0, 3), 3);
  EXPECT_EQ(VoInt::clamp(-5), -5);
  EXPECT_EQ(VoFloat::abs(-2.f), 2.f);
  EXPECT_EQ(VoFloat::ceil(1.2f), 2.f);
  EXPECT_EQ(VoInt::abs(-4), 4);
  // The positive counterpart, 2147483648, is one more than an int can hold.
  EXPECT_THROW(VoInt::abs(std::numeric_limits<int>::lowest()), std::overflow_error);
  EXPECT_EQ(VoInt::toInt(255), 255);
  // A double beyond the float range becomes the largest or lowest float, not infinity.
  EXPECT_EQ(VoFloat::toFloat(1e300), std::numeric_limits<float>::max());
  EXPECT_EQ(VoFloat::toFloat(-1e300), std::numeric_limits<float>::lowest());
  EXPECT_EQ(VoFloat::toFloat(0.5), 0.5f);
}

TEST(VoVecTest, SelectedComponentsOnly) {
  EXPECT_EQ(VoVec2::round({2.5f, 3.5f}), glm::vec2(2, 4));
  // NaN marks a component to keep, so x stays 1 and y becomes 5. Components left out of the call
  // are kept too, as in the next line.
  EXPECT_EQ(VoVec2::set({1, 2}, NAN, 5), glm::vec2(1, 5));
  EXPECT_EQ(VoVec3::set({1, 2, 3}, 9), glm::vec3(9, 2, 3));
  EXPECT_EQ(VoVec2::abs({-1, -2}, true, false), glm::vec2(1, -2));
  // neg makes each component negative and does not flip its sign: -2 stays -2.
  EXPECT_EQ(VoVec2::neg({1, -2}), glm::vec2(-1, -2));
  EXPECT_EQ(VoVec3::floor({1.5f, -1.5f, 2.9f}, false), glm::vec3(1.5f, -2, 2));
  EXPECT_EQ(VoVec3::round({0.5f, 1.5f, 2.5f}), glm::vec3(0, 2, 2));
  EXPECT_EQ(VoVec3::abs({-1, -2, -3}, false, true, false), glm::vec3(-1, 2, -3));
  // The factor is limited to 1, so 2 ends at the target and not at (20, 20).
  EXPECT_EQ(VoVec2::lerp({0, 0}, {10, 10}, 2.f), glm::vec2(10, 10));
  EXPECT_EQ(VoVec3::lerp({0, 0, 0}, {10, 10, 10}, 0.25f), glm::vec3(2.5f));
  EXPECT_EQ(VoVec3::clamp({-1, 5, 1}, {0, 0, 0}, {2, 2, 2}), glm::vec3(0, 2, 1));
}

TEST(VoMiscTest, NullTestsArraysAndDelegates) {
  int x = 0;
  std::vector<int> empty, full{1};
  EXPECT_TRUE(VoBool::nullPtr<int>(nullptr));
  EXPECT_FALSE(VoBool::nullPtr(&x));
  // A pointer to an empty vector counts as null, like a null pointer.
  EXPECT_TRUE(VoBool::nullPtr(&empty));
  EXPECT_FALSE(VoBool::nullPtr(&full));
  int calls = 0;
  // The plain callback adds 1. The bool form below receives the result, false for a full vector,
  // and adds 1 as well, so calls ends at 2; a true would have made it 11.
  EXPECT_TRUE(VoBool::nullPtr<int>(nullptr, std::function<void()>([&] { ++calls; })));
  EXPECT_FALSE(
      VoBool::nullPtr(&full, std::function<void(bool)>([&](bool r) { calls += r ? 10 : 1; })));
  EXPECT_EQ(calls, 2);
  // x is not null, so the throw shows that the callback is invoked whatever the result.
  EXPECT_THROW(VoBool::nullPtr(&x, std::function<void()>()), std::bad_function_call);
  std::vector<int> values{1, 2, 3};
  // clear overwrites each element and keeps the size; it returns the same vector, not a copy.
  EXPECT_EQ(&VoArray::clear(values, 7), &values);
  EXPECT_EQ(values, (std::vector<int>{7, 7, 7}));
  std::function<void(int)> unset;
  VoDelegate::InvokeSafe(unset, 1);  // skipped
  std::function<void(int)> set = [&](int v) { calls = v; };
  VoDelegate::InvokeSafe(set, 42);
  EXPECT_EQ(calls, 42);
}

TEST(VoDateTimeTest, DayPassedComparesTheCalendarOnly) {
  // Fixes the current time at 5 March 2026, 09:07:03, so the table does not depend on the day it
  // runs.
  engine::Clock::Set(engine::LocalDateTime{2026, 3, 5, 9, 7, 3});
  struct Case {
    VoDateTime stored;
    bool passed;
  };
  // The time of day is ignored: 23:59:59 on the same date is later than the clock and still not a
  // passed day. The last two cases have a larger day than the clock, so year and month have to be
  // compared before it.
  for (Case c : {Case{VoDateTime(), true}, Case{VoDateTime(2026, 3, 4, 23, 0, 0), true},
                 Case{VoDateTime(2026, 3, 5, 0, 0, 0), false},
                 Case{VoDateTime(2026, 3, 5, 23, 59, 59), false},
                 Case{VoDateTime(2025, 12, 31, 0, 0, 0), true},
                 Case{VoDateTime(2026, 2, 28, 0, 0, 0), true}})
    EXPECT_EQ(c.stored.IsTheDayPassed(), c.passed) << c.stored.ToString();
  engine::Clock::Set(engine::LocalDateTime{2026, 2, 1, 0, 0, 0});
  EXPECT_TRUE(VoDateTime(2026, 1, 31, 0, 0, 0).IsTheDayPassed());
  // The clock is shared by the whole program; the fixed time is dropped so that later tests do not
  // see it.
  engine::Clock::Set(std::nullopt);
}

TEST(VoDateTimeTest, TimeUntilNextDayAndText) {
  EXPECT_EQ(VoDateTime(0, 0, 0, 23, 59, 59).TimeUntilNextDay(), VoDateTime(0, 0, 0, 0, 0, 1));
  // Midnight has a full day ahead, given as 24 hours and not as 0. The date fields of the result
  // stay 0.
  EXPECT_EQ(VoDateTime(2026, 1, 1, 0, 0, 0).TimeUntilNextDay(), VoDateTime(0, 0, 0, 24, 0, 0));
  // The text is day/month/year/hour:minute:second without leading zeros.
  EXPECT_EQ(VoDateTime(2026, 3, 5, 9, 7, 3).ToString(), "5/3/2026/9:7:3");
  VoDateTime now = engine::LocalDateTime{2026, 3, 5, 9, 7, 3};
  EXPECT_EQ(now, VoDateTime(2026, 3, 5, 9, 7, 3));
  EXPECT_NE(now, VoDateTime(2026, 3, 5, 9, 7, 4));
}

class Corountine : public testing_support::TestWorld {};

// Takes a pointer to the caller's counter, which must outlive the routine. The second increment is
// reached only if the routine is resumed after its wait.
engine::Routine Waits(int* steps) {
  ++*steps;
  co_await engine::NextFrame{};
  ++*steps;
}

TEST_F(Corountine, InvokeStartsARoutineOnTheComponentThatCanBeStopped) {
  auto& owner = Make("owner").AddComponent<engine::Component>();
  int steps = 0;
  engine::RoutineHandle handle = VoCorountine::Invoke(Waits(&steps), owner);
  // The routine has already run up to its first wait when Invoke returns.
  EXPECT_EQ(steps, 1);
  owner.StopRoutine(handle);
  // Steps that would have resumed the routine had it not been stopped, so the count stays at 1.
  Step(2);
  EXPECT_EQ(steps, 1);
}

}  // namespace
