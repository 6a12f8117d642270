/*
 * Checks how ParseCommandLine turns argument lists into settings or into an error text. A result
 * holds either a commandLine or, when the arguments are refused, an error that names the offending
 * option. The tests go from accepted and refused forms through the save tool and replay conflicts
 * to a table that puts every listed flag through the same rules about values.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

using app::CommandLine;
using app::ParseCommandLine;

TEST(CommandLineTest, UnderstoodForms) {
  // Values are accepted both as the next argument and after an equals sign.
  auto r = ParseCommandLine({"--headless", "--frames", "120", "--seed=7", "--scene", "Menu"});
  ASSERT_TRUE(r.commandLine) << r.error;
  EXPECT_TRUE(r.commandLine->headless);
  EXPECT_EQ(r.commandLine->frames, 120u);
  EXPECT_EQ(r.commandLine->seed, 7u);
  EXPECT_EQ(r.commandLine->scene, "Menu");
  EXPECT_EQ(ParseCommandLine({"--help"}).commandLine->action, CommandLine::Action::Help);
  EXPECT_EQ(ParseCommandLine({"--version"}).commandLine->action, CommandLine::Action::Version);
  EXPECT_TRUE(ParseCommandLine({"--fullscreen"}).commandLine->fullscreen);
  // The two flags do not conflict; here the later one decides.
  EXPECT_FALSE(ParseCommandLine({"--fullscreen", "--windowed"}).commandLine->fullscreen);
  // Without the flag the seed stays unset, which keeps "not given" apart from a seed of 0.
  EXPECT_FALSE(ParseCommandLine({}).commandLine->seed);
  EXPECT_EQ(ParseCommandLine({"--screenshot", "a.png"}).commandLine->screenshot, "a.png");
  EXPECT_TRUE(ParseCommandLine({}).commandLine->screenshot.empty());
}

TEST(CommandLineTest, RefusedForms) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  // Each text need only occur somewhere in the error, so a case may give just a fragment such as
  // "not '12x'". A following flag is not taken as a value: "--screenshot --headless" counts as a
  // missing file name, while the -3 after --frames is read as a value and refused as a number.
  for (const Case& c :
       {Case{{"--no-such-flag"}, "unknown option '--no-such-flag'"},
        Case{{"--frames"}, "--frames needs a whole number"},
        Case{{"--frames", "-3"}, "--frames needs a whole number of frames, not '-3'"},
        Case{{"--frames", "12x"}, "not '12x'"}, Case{{"--seed", ""}, "--seed needs a whole number"},
        Case{{"--scene"}, "--scene needs a scene name"},
        Case{{"--screenshot"}, "--screenshot needs a file name"},
        Case{{"--screenshot="}, "--screenshot needs a file name"},
        Case{{"--headless=yes"}, "--headless takes no value ('--headless=yes')"},
        Case{{"--screenshot", "--headless"}, "--screenshot needs a file name"},
        Case{{"stray"}, "unknown option 'stray'"}}) {
    auto r = ParseCommandLine(c.args);
    EXPECT_FALSE(r.commandLine);
    EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
  }
}

TEST(CommandLineTest, SaveToolForms) {
  auto show = ParseCommandLine({"save", "show"});
  ASSERT_TRUE(show.commandLine) << show.error;
  EXPECT_EQ(show.commandLine->action, CommandLine::Action::SaveShow);
  // Unset rather than a default path when --file is not given.
  EXPECT_FALSE(show.commandLine->saveFile);
  auto other = ParseCommandLine({"save", "show", "--file", "x.vo"});
  ASSERT_TRUE(other.commandLine) << other.error;
  EXPECT_EQ(other.commandLine->saveFile, "x.vo");
  auto import = ParseCommandLine({"save", "import", "p.json", "--file=y.vo"});
  ASSERT_TRUE(import.commandLine) << import.error;
  EXPECT_EQ(import.commandLine->action, CommandLine::Action::SaveImport);
  EXPECT_EQ(import.commandLine->importFile, "p.json");
  EXPECT_EQ(import.commandLine->saveFile, "y.vo");

  // In turn: no command, an unknown command, no file to import, --file without its value, and one
  // argument too many for each command.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"save"},
                                              {"save", "delete"},
                                              {"save", "import"},
                                              {"save", "show", "--file"},
                                              {"save", "show", "extra"},
                                              {"save", "import", "a", "b"}})
    EXPECT_FALSE(ParseCommandLine(bad).commandLine) << bad.back();
}
TEST(CommandLineTest, AReplayLeavesOutWhatWouldMakeAnotherRun) {
  // Options that leave the run itself alone may accompany a replay.
  auto ok = ParseCommandLine({"--replay", "a.replay", "--headless", "--screenshot", "x.png"});
  ASSERT_TRUE(ok.commandLine) << ok.error;
  EXPECT_EQ(ok.commandLine->replay, "a.replay");
  for (const std::string other : {"--seed", "--scene", "--set", "--frames", "--record"}) {
    // Both orders are tried, because the refusal must not depend on which flag is parsed first.
    for (bool before : {false, true}) {
      std::vector<std::string> args{"--replay", "a.replay"};
      // The value has to be acceptable in itself, or the error would be about the value and not
      // the conflict. --set needs a key=value pair; 9 serves the others as a number, scene or file
      // name.
      const std::string value = other == "--set" ? "game.modeDuration=2" : "9";
      // The flag goes in as a single argument, giving for example {"--seed=9", "--replay",
      // "a.replay"} when it comes first.
      args.insert(before ? args.begin() : args.end(), other + "=" + value);
      auto r = ParseCommandLine(args);
      EXPECT_FALSE(r.commandLine) << other;
      EXPECT_NE(r.error.find("leave out " + other), std::string::npos) << r.error;
    }
  }
}

// Every flag of the game, with a value it accepts (empty: it takes none).
struct Flag {
  const char* name;
  const char* value;
};
// The test below covers just the flags listed here, so a new flag needs its own row, with a value
// that parses.
constexpr Flag kFlags[] = {
    {"--help", ""},
    {"--version", ""},
    {"--headless", ""},
    {"--fullscreen", ""},
    {"--windowed", ""},
    {"--quiet", ""},
    {"--scene", "Menu"},
    {"--frames", "5"},
    {"--seed", "3"},
    {"--screenshot", "a.png"},
    {"--set", "game.modeDuration=2"},
    {"--record", "a.replay"},
    {"--replay", "a.replay"},
};

TEST(CommandLineTest, EveryFlagTakesAValueOnlyWhenItNeedsOne) {
  for (const Flag& f : kFlags) {
    const std::string name = f.name;
    SCOPED_TRACE(name);
    EXPECT_NE(app::Usage().find(name), std::string::npos) << "missing from the usage";
    if (*f.value == 0) {
      EXPECT_TRUE(ParseCommandLine({name}).commandLine);
      // An equals sign with nothing after it still counts as giving a value, so "--quiet=" is
      // refused like "--quiet=foo".
      for (const std::string& given : {name + "=foo", name + "="}) {
        auto r = ParseCommandLine({given});
        EXPECT_FALSE(r.commandLine) << given;
        EXPECT_NE(r.error.find(name + " takes no value"), std::string::npos) << r.error;
      }
    } else {
      EXPECT_TRUE(ParseCommandLine({name, f.value}).commandLine);
      EXPECT_TRUE(ParseCommandLine({name + "=" + f.value}).commandLine);
      // Three ways to leave the value out: the flag alone, nothing after the equals sign, and
      // another flag where the value belongs.
      for (const std::vector<std::string>& given :
           {std::vector<std::string>{name}, {name + "="}, {name, "--headless"}}) {
        auto r = ParseCommandLine(given);
        EXPECT_FALSE(r.commandLine) << given.back();
        // rfind from position 0 can match only at the start, so the error must begin with the
        // flag, as in "--frames needs".
        EXPECT_EQ(r.error.rfind(name + " needs", 0), 0u) << r.error;
      }
    }
  }
}

}  // namespace
