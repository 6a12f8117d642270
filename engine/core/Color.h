#pragma once
// Colours with float channels (0..1) and with 8-bit channels.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct Color {
  float r = 0.f, g = 0.f, b = 0.f, a = 1.f;

  static constexpr Color White() { return {1.f, 1.f, 1.f, 1.f}; }
  static constexpr Color Black() { return {0.f, 0.f, 0.f, 1.f}; }
  static constexpr Color Red() { return {1.f, 0.f, 0.f, 1.f}; }
  static constexpr Color Green() { return {0.f, 1.f, 0.f, 1.f}; }
  static constexpr Color Blue() { return {0.f, 0.f, 1.f, 1.f}; }
  static constexpr Color Clear() { return {0.f, 0.f, 0.f, 0.f}; }

  // Channel-wise blend from a to b at t, t limited to 0..1.
  static Color Lerp(const Color& a, const Color& b, float t);

  friend bool operator==(const Color&, const Color&) = default;
};

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Color32&, const Color32&) = default;
};

// Rounds each channel to the nearest of 0..255.
Color32 ToColor32(const Color& c);
Color ToColor(const Color32& c);

// "#rrggbb" or "#rrggbbaa" (case-insensitive); false when the text is not of that form.
bool ParseHexColor(const std::string& text, Color& out);

// JSON forms accepted: "#rrggbb[aa]", [r, g, b] or [r, g, b, a] with float channels,
// {"r":..,"g":..,"b":..,"a":..}. Written as "#rrggbbaa".
void to_json(nlohmann::json& j, const Color& c);
void to_json(nlohmann::ordered_json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);

}  // namespace engine
