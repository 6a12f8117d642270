/*
 * Converts colours between float channels, bytes, hex text and JSON. Writing goes through
 * ToColor32 and so rounds to 8 bits, while JSON arrays and objects are read as floats without that
 * rounding. Malformed input makes ParseHexColor return false and from_json throw.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// Limits before scaling, so values outside 0..1 cannot wrap round in the byte: 0.5 becomes 128 and
// 1.2 becomes 255.
std::uint8_t ToByte(float channel) {
  float clamped = std::clamp(channel, 0.f, 1.f);
  return static_cast<std::uint8_t>(std::lround(clamped * 255.f));
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One channel as authored; a number no float holds would make the narrowing undefined.
float Channel(const nlohmann::json& j) {
  if (!j.is_number()) throw std::invalid_argument("a colour channel must be a number");
  const double d = j.get<double>();
  // Written as a negated comparison so that NaN, which fails every comparison, is rejected too.
  if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
    throw std::invalid_argument("a colour channel is out of range");
  return static_cast<float>(d);
}

}  // namespace

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = std::clamp(t, 0.f, 1.f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Color32 ToColor32(const Color& c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color ToColor(const Color32& c) {
  return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

// Leaves out untouched on failure, because it is assigned only after all digits have parsed.
bool ParseHexColor(const std::string& text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  // Alpha starts opaque, and the six-digit form never overwrites it.
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  // Seven characters give three passes and nine give four, so both digits of a pair are in range.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int hi = HexValue(text[1 + i * 2]);
    int lo = HexValue(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  out = ToColor(Color32{bytes[0], bytes[1], bytes[2], bytes[3]});
  return true;
}

void to_json(nlohmann::json& j, const Color& c) {
  Color32 b = ToColor32(c);
  // Room for '#', eight digits and the terminating null.
  char text[10];
  std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", b.r, b.g, b.b, b.a);
  j = text;
}

void to_json(nlohmann::ordered_json& j, const Color& c) {
  nlohmann::json plain;
  to_json(plain, c);
  j = plain.get<std::string>();
}

void from_json(const nlohmann::json& j, Color& c) {
  if (j.is_string()) {
    if (!ParseHexColor(j.get<std::string>(), c))
      throw std::invalid_argument("colour must be \"#rrggbb\" or \"#rrggbbaa\"");
    return;
  }
  if (j.is_array()) {
    if (j.size() != 3 && j.size() != 4)
      throw std::invalid_argument("colour array must have 3 or 4 channels");
    // Channels are not limited to 0..1 here. If one throws, c keeps its old value.
    c = {Channel(j.at(0)), Channel(j.at(1)), Channel(j.at(2)),
         j.size() == 4 ? Channel(j.at(3)) : 1.f};
    return;
  }
  if (j.is_object()) {
    auto channel = [&](const char* name, float fallback) {
      auto it = j.find(name);
      // A missing key takes the fallback, so {"r": 1} is opaque red, but a key that is present
      // must hold a number.
      return it == j.end() ? fallback : Channel(*it);
    };
    c = {channel("r", 0.f), channel("g", 0.f), channel("b", 0.f), channel("a", 1.f)};
    return;
  }
  throw std::invalid_argument("colour must be a string, an array or an object");
}

}  // namespace engine
