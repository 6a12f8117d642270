/*
 * Renders the colour tags of a log line in one pass from left to right, as ANSI sequences or as
 * nothing. A stack holds the colour in force inside each open tag, so that a closing tag can bring
 * back the one around it. The tags are tracked in the same way when no ANSI is wanted, which keeps
 * the remaining text identical in both modes.
 */
#include "engine/core/LogMarkup.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include <unistd.h>

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=", kClose = "</color>";

struct Rgb {
  int r = 0, g = 0, b = 0;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rgb", "#rgba", "#rrggbb" or "#rrggbbaa"; anything else is no colour.
std::optional<Rgb> ParseColour(std::string_view value) {
  if (value.size() < 2 || value[0] != '#') return std::nullopt;
  value.remove_prefix(1);
  for (char c : value)
    if (HexDigit(c) < 0) return std::nullopt;
  auto channel = [&](size_t i, size_t width) {
    // A single digit stands for itself doubled: 8 gives 8 * 17 = 136, the same as 88, and f gives
    // 255.
    return width == 1 ? HexDigit(value[i]) * 17 : HexDigit(value[i]) * 16 + HexDigit(value[i + 1]);
  };
  switch (value.size()) {
    case 3:
    case 4:
      return Rgb{channel(0, 1), channel(1, 1), channel(2, 1)};
    case 6:
    case 8:
      return Rgb{channel(0, 2), channel(2, 2), channel(4, 2)};
    default:
      return std::nullopt;
  }
}

void Foreground(std::string& out, const std::optional<Rgb>& colour) {
  if (!colour) {
    out += "\x1b[39m";
    return;
  }
  // The longest sequence, with 255 in all three channels, takes 19 characters, so it fits with its
  // terminator.
  std::array<char, 32> code{};
  std::snprintf(code.data(), code.size(), "\x1b[38;2;%d;%d;%dm", colour->r, colour->g, colour->b);
  out += code.data();
}

}  // namespace

std::string RenderLogMarkup(std::string_view text, bool ansi) {
  std::string out;
  out.reserve(text.size() + 16);
  // The colour of each open tag; an open tag without a colour keeps its parent's.
  std::vector<std::optional<Rgb>> open;
  size_t i = 0;
  while (i < text.size()) {
    if (text.substr(i, kOpen.size()) == kOpen) {
      // Without a closing bracket this is no tag, and its characters are copied as plain text
      // below.
      const size_t end = text.find('>', i + kOpen.size());
      if (end != std::string_view::npos) {
        std::optional<Rgb> colour =
            ParseColour(text.substr(i + kOpen.size(), end - i - kOpen.size()));
        if (!colour && !open.empty()) colour = open.back();
        open.push_back(colour);
        if (ansi && colour) Foreground(out, colour);
        i = end + 1;
        continue;
      }
    }
    if (!open.empty() && text.substr(i, kClose.size()) == kClose) {
      const std::optional<Rgb> was = open.back();
      open.pop_back();
      const std::optional<Rgb> now = open.empty() ? std::nullopt : open.back();
      // With green nested in red, the first close sends red again and the second sends the default
      // foreground. If neither side has a colour, nothing was changed and nothing is sent.
      if (ansi && (was || now)) Foreground(out, now);
      i += kClose.size();
      continue;
    }
    out += text[i++];
  }
  // A tag left open ends with the line: the next line starts in the terminal's own colour.
  if (ansi && !open.empty() && open.back()) Foreground(out, std::nullopt);
  return out;
}

bool StderrWantsColour() {
  if (!isatty(STDERR_FILENO)) return false;
  if (const char* no = std::getenv("NO_COLOR"); no && *no) return false;
  const char* term = std::getenv("TERM");
  // A missing TERM does not rule colour out, and an empty NO_COLOR above counts as unset.
  return !(term && std::strcmp(term, "dumb") == 0);
}

}  // namespace engine
