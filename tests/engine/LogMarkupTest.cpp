// Colour tags in log lines: coloured on a terminal, bare text elsewhere, the log's own text as
// written.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/LogMarkup.h"

namespace {

constexpr const char* kReset = "\x1b[39m";

TEST(LogMarkup, TagsBecomeColoursOnATerminalAndVanishElsewhere) {
  struct Case {
    std::string text, plain, ansi;
  };
  const std::string red = "\x1b[38;2;255;0;0m", blue = "\x1b[38;2;0;0;255m";
  const Case cases[] = {
      {"no markup", "no markup", "no markup"},
      {"<color=#ff0000ff>FileDelegate Initialized!</color>", "FileDelegate Initialized!",
       red + "FileDelegate Initialized!" + kReset},
      {"<color=#FF0000>SHOW BANNER_TOP</color>", "SHOW BANNER_TOP",
       red + "SHOW BANNER_TOP" + kReset},
      {"<color=#00f>a</color> and <color=#0000ff80>b</color>", "a and b",
       blue + "a" + kReset + " and " + blue + "b" + kReset},
      // Nested: the inner colour ends back in the outer one.
      {"<color=#f00>x<color=#00f>y</color>z</color>", "xyz",
       red + "x" + blue + "y" + red + "z" + kReset},
      // A value that is no colour (seven digits, a name) loses its tags all the same.
      {"<color=#11000ff>x</color>", "x", "x"},
      {"<color=red>x</color>", "x", "x"},
      // Left open: the colour ends with the line.
      {"<color=#f00>open", "open", red + "open" + kReset},
      // Not markup: a stray closing tag, an opening one without its '>'.
      {"a</color>b", "a</color>b", "a</color>b"},
      {"x <color=#f00", "x <color=#f00", "x <color=#f00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(engine::RenderLogMarkup(c.text, false), c.plain);
    EXPECT_EQ(engine::RenderLogMarkup(c.text, true), c.ansi);
  }
}

TEST(LogMarkup, TheLogKeepsTheTextAsWritten) {
  engine::LogCapture capture;
  engine::Log::Info("<color=#0000ffff>VoAudio Initialized</color>");
  EXPECT_EQ(capture.texts(engine::LogLevel::Info),
            std::vector<std::string>{"<color=#0000ffff>VoAudio Initialized</color>"});
}

}  // namespace
