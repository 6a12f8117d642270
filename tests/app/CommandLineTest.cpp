#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

using app::CommandLine;
using app::ParseCommandLine;

TEST(CommandLineTest, UnderstoodForms) {
  auto r = ParseCommandLine({"--headless", "--frames", "120", "--seed=7", "--scene", "Menu"});
  ASSERT_TRUE(r.commandLine) << r.error;
  EXPECT_TRUE(r.commandLine->headless);
  EXPECT_EQ(r.commandLine->frames, 120u);
  EXPECT_EQ(r.commandLine->seed, 7u);
  EXPECT_EQ(r.commandLine->scene, "Menu");
  EXPECT_EQ(ParseCommandLine({"--help"}).commandLine->action, CommandLine::Action::Help);
  EXPECT_EQ(ParseCommandLine({"--version"}).commandLine->action, CommandLine::Action::Version);
  EXPECT_TRUE(ParseCommandLine({"--fullscreen"}).commandLine->fullscreen);
  EXPECT_FALSE(ParseCommandLine({"--fullscreen", "--windowed"}).commandLine->fullscreen);
  EXPECT_FALSE(ParseCommandLine({}).commandLine->seed);
  EXPECT_EQ(ParseCommandLine({"--screenshot", "a.png"}).commandLine->screenshot, "a.png");
  EXPECT_TRUE(ParseCommandLine({}).commandLine->screenshot.empty());
}

TEST(CommandLineTest, RefusedForms) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  for (const Case& c :
       {Case{{"--no-such-flag"}, "unknown option '--no-such-flag'"},
        Case{{"--frames"}, "--frames needs a whole number"},
        Case{{"--frames", "-3"}, "--frames needs a whole number of frames, not '-3'"},
        Case{{"--frames", "12x"}, "not '12x'"}, Case{{"--seed", ""}, "--seed needs a whole number"},
        Case{{"--scene"}, "--scene needs a scene name"},
        Case{{"--screenshot"}, "--screenshot needs a file name"},
        Case{{"--screenshot="}, "--screenshot needs a file name"},
        Case{{"--headless=yes"}, "unknown option '--headless=yes'"},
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
  EXPECT_FALSE(show.commandLine->saveFile);
  auto other = ParseCommandLine({"save", "show", "--file", "x.vo"});
  ASSERT_TRUE(other.commandLine) << other.error;
  EXPECT_EQ(other.commandLine->saveFile, "x.vo");
  auto import = ParseCommandLine({"save", "import", "p.json", "--file=y.vo"});
  ASSERT_TRUE(import.commandLine) << import.error;
  EXPECT_EQ(import.commandLine->action, CommandLine::Action::SaveImport);
  EXPECT_EQ(import.commandLine->importFile, "p.json");
  EXPECT_EQ(import.commandLine->saveFile, "y.vo");

  for (const std::vector<std::string>& bad : {std::vector<std::string>{"save"},
                                              {"save", "delete"},
                                              {"save", "import"},
                                              {"save", "show", "--file"},
                                              {"save", "show", "extra"},
                                              {"save", "import", "a", "b"}})
    EXPECT_FALSE(ParseCommandLine(bad).commandLine) << bad.back();
}

TEST(CommandLineTest, UsageNamesEveryFlag) {
  for (const char* flag : {"--headless", "--scene", "--frames", "--seed", "--fullscreen",
                           "--windowed", "--help", "--version", "--screenshot"})
    EXPECT_NE(app::Usage().find(flag), std::string::npos) << flag;
}

}  // namespace
