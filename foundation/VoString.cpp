/*
 * Builds new strings from the texts passed in and keeps no state. The colour overloads turn each
 * channel into hexadecimal through toHex and end in the overload that writes the markup. Number
 * abbreviation and composite formatting report input they cannot handle as VoFormatError. The JSON
 * conversions at the end share one pair of templates between nlohmann's ordered and sorted object
 * types.
 */
#include "foundation/VoString.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "foundation/VoInt.h"

std::string VoString::color(std::string_view text, std::string_view color) {
  std::string out = "<color=#";
  out += color;
  out += ">";
  out += text;
  out += "</color>";
  return out;
}

std::string VoString::color(std::string_view text, const engine::Color& c) {
  // A channel of 0.5 scales to 127.5, rounds half to even to 128 and is written as "80".
  auto channel = [](float v) { return toHex(VoInt::round(v * 255.f)); };
  return color(text, channel(c.r) + channel(c.g) + channel(c.b) + channel(c.a));
}

std::string VoString::color(std::string_view text, const engine::Color32& c) {
  return color(text, toHex(c.r) + toHex(c.g) + toHex(c.b) + toHex(c.a));
}

std::string VoString::getHexString(int digit, bool doubleZero) {
  if (digit == 0 && doubleZero) return "00";
  if (digit < 10) return std::to_string(digit);
  static constexpr std::string_view kLetters = "abcdef";
  // 13 picks index 3, "d"; a digit above 15 makes at() throw std::out_of_range.
  return std::string(1, kLetters.at(static_cast<size_t>(digit - 10)));
}

std::string VoString::toHex(int value, const std::string& result) {
  // Digits come lowest first and are put in front of `result`. Appending them and turning the
  // order round keeps GCC 12 at -O3 from a false -Wrestrict on string::insert.
  std::string lowFirst;
  // 431 yields "f" and then "a", leaving 1 as the top digit; reversed behind it they make "1af". A
  // negative value skips the loop and comes out in decimal.
  while (value > 15) {
    int d = value % 16;
    lowFirst += getHexString(d, false);
    value = (value - d) / 16;
  }
  // The top digit is zero only when the whole value is, so 0 gives "00" while 256 gives "100".
  std::string hex = getHexString(value, true);
  hex.append(lowFirst.rbegin(), lowFirst.rend());
  hex += result;
  return hex;
}

std::string VoString::toCurrency(int value, std::span<const VoCurrencyFormatter> formats) {
  for (const VoCurrencyFormatter& band : formats) {
    // The first match in list order wins, so bands belong in ascending order of value. A band of
    // 1000 does not take the number 1000.
    if (band.value <= value) continue;
    // Only the chosen band is checked; a zero generation in a skipped band does not throw.
    if (band.generation == 0) throw VoFormatError("currency band with generation 0");
    // Integer division truncates toward zero; the remainder takes the number's sign.
    long long q = static_cast<long long>(value) / band.generation;
    // The lowest int divided by -1 overflows int but fits long long.
    long long r = static_cast<long long>(value) % band.generation;
    std::string digits;
    if (band.length != 0) {
      std::string text = std::to_string(r);
      // A negative length counts as 1. For 12345 with generation 1000 and length 1, the remainder
      // 345 is cut to "3".
      size_t n = static_cast<size_t>(std::max(band.length, 1));
      digits = text.substr(0, std::min(n, text.size()));
    }
    // The spacing is written even when length 0 leaves no digits.
    return std::to_string(q) + band.spacing + digits + band.format;
  }
  throw VoFormatError("no currency band above " + std::to_string(value));
}

std::string VoString::format(std::string_view input, std::string_view result) {
  std::string out;
  out.reserve(input.size() + result.size());
  // The inserted value is never scanned again, so braces inside it are kept as they are.
  for (size_t i = 0; i < input.size(); ++i) {
    char c = input[i];
    if (c == '}') {
      if (i + 1 < input.size() && input[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      // An item's own closing brace is skipped along with the item, so a single one met here has
      // no opener.
      throw VoFormatError("unbalanced '}' in format text");
    }
    if (c != '{') {
      out += c;
      continue;
    }
    // This has to come before the search for a closing brace, or an escaped brace would be read as
    // an item.
    if (i + 1 < input.size() && input[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    size_t close = input.find('}', i);
    if (close == std::string_view::npos) throw VoFormatError("unbalanced '{' in format text");
    std::string_view item = input.substr(i + 1, close - i - 1);
    // Text after a colon is not applied to the value; the index ends at the comma or colon.
    std::string_view index = item.substr(0, item.find_first_of(",:"));
    while (!index.empty() && index.back() == ' ') index.remove_suffix(1);
    if (index != "0")
      throw VoFormatError("format item {" + std::string(item) + "} has no argument");
    std::string value(result);
    if (size_t comma = item.find(','); comma != std::string_view::npos) {
      // Without a colon the count wraps to a huge number, and substr stops at the item's end.
      std::string_view widthText = item.substr(comma + 1, item.find(':') - comma - 1);
      int width = 0;
      try {
        width = std::stoi(std::string(widthText));
      } catch (...) {
        throw VoFormatError("bad alignment in format item {" + std::string(item) + "}");
      }
      size_t pad = static_cast<size_t>(std::abs(width));
      // A positive width pads on the left and a negative one on the right: "ab" with 5 gets three
      // spaces in front. Longer values are not cut.
      if (value.size() < pad) {
        if (width < 0)
          value.append(pad - value.size(), ' ');
        else
          value.insert(0, pad - value.size(), ' ');
      }
    }
    out += value;
    // The loop's own increment then steps past the closing brace.
    i = close;
  }
  return out;
}

std::string VoString::endline(std::string_view text) {
  return std::string(text) + "\n";
}
std::string VoString::insertBefore(std::string_view text, std::string_view insertor) {
  return std::string(insertor) + std::string(text);
}
std::string VoString::insertAfter(std::string_view text, std::string_view insertor) {
  return std::string(text) + std::string(insertor);
}
std::string VoString::insert(std::string_view text, std::string_view before,
                             std::string_view after) {
  return std::string(before) + std::string(text) + std::string(after);
}

std::string VoString::replace(std::string_view text, std::string_view pattern,
                              std::string_view with) {
  // An empty pattern matches without moving the search forward, so the loop would never end.
  if (pattern.empty()) return std::string(text);
  std::string out;
  size_t from = 0;
  for (size_t at = text.find(pattern); at != std::string_view::npos;
       at = text.find(pattern, from)) {
    out.append(text.substr(from, at - from)).append(with);
    // Continuing after the match keeps matches from overlapping: "aaa" with "aa" replaced by "b"
    // gives "ba".
    from = at + pattern.size();
  }
  return out.append(text.substr(from));
}

template <typename Json>
static void CurrencyToJson(Json& j, const VoCurrencyFormatter& f) {
  j = Json{{"generation", f.generation},
           {"value", f.value},
           {"length", f.length},
           {"format", f.format},
           {"spacing", f.spacing}};
}
template <typename Json>
static void CurrencyFromJson(const Json& j, VoCurrencyFormatter& f) {
  // A missing key keeps the value the field already has; a value of the wrong type throws
  // nlohmann's type_error.
  f.generation = j.value("generation", f.generation);
  f.value = j.value("value", f.value);
  f.length = j.value("length", f.length);
  f.format = j.value("format", f.format);
  f.spacing = j.value("spacing", f.spacing);
}
// nlohmann finds these four by argument-dependent lookup, so they must stay in the namespace of
// VoCurrencyFormatter.
void to_json(nlohmann::ordered_json& j, const VoCurrencyFormatter& f) {
  CurrencyToJson(j, f);
}
void from_json(const nlohmann::ordered_json& j, VoCurrencyFormatter& f) {
  CurrencyFromJson(j, f);
}
void to_json(nlohmann::json& j, const VoCurrencyFormatter& f) {
  CurrencyToJson(j, f);
}
void from_json(const nlohmann::json& j, VoCurrencyFormatter& f) {
  CurrencyFromJson(j, f);
}
