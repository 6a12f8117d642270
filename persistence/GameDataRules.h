#pragma once
// The rules a progress record keeps while the game writes it: at most kKeptScores best
// scores, every item level from 1 to its highest level, no negative stock or money. A record
// from outside (an imported file) is checked against them before it is taken.

#include <cstddef>
#include <optional>
#include <string>

class GameConfig;
class GameData;

// How many best scores the record keeps.
inline constexpr std::size_t kKeptScores = 10;

// The first rule `record` breaks, as "<field> <what is wrong>", or nullopt. Without a
// configuration the highest levels are not checked.
std::optional<std::string> BrokenRecordRule(const GameData& record, const GameConfig* config);
