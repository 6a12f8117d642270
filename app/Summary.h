#pragma once
// The one-line JSON summary that a headless, recorded or replayed run ends with.

#include <cstdint>

#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

namespace app {

// The run's fields, the pose hash of its physics, then what the game's providers add (the
// match). `saved` says whether the progress record reached its file.
nlohmann::ordered_json SummaryOf(engine::Runtime& runtime, std::uint64_t seed, bool saved);

// The pose hash as the summary writes it: 16 hexadecimal digits.
std::string PoseHashText(std::uint64_t hash);

}  // namespace app
