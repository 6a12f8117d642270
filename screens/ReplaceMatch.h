#pragma once
// One cut to make in a text: the piece before a pattern (and two characters of it) or the
// piece from the pattern to the end. UITwoPlayer::replaceMatch applies a list of them.

#include <cstdint>
#include <string>
#include <utility>

struct ReplaceMatch {
  enum class Position : std::int32_t { FirstToIndex = 0, IndexToLast = 1 };

  std::string pattern;
  Position position = Position::FirstToIndex;

  ReplaceMatch(std::string text, Position pos) : pattern(std::move(text)), position(pos) {}
};
