/*
 * Walks text one UTF-8 sequence at a time and replaces what the target form cannot hold. Both
 * conversions rely on one validator, whose zero result marks a bad byte.
 */
#include "persistence/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace utf8 {
namespace {

// Length of the valid UTF-8 sequence at `i`, or 0 when none starts there.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
  const auto b0 = static_cast<std::uint8_t>(s[i]);
  if (b0 < 0x80) return 1;
  std::size_t n;
  std::uint32_t cp;
  // C0 and C1 are left out because they could only begin overlong forms.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
    cp = b0 & 0x1Fu;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    cp = b0 & 0x0Fu;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    cp = b0 & 0x07u;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<std::uint8_t>(s[i + k]);
    if ((b & 0xC0u) != 0x80u) return 0;
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
    cp = (cp << 6) | (b & 0x3Fu);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
  if ((n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000) || cp > 0x10FFFF ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return 0;
  return n;
}

}  // namespace

std::string ToAscii(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = SequenceLength(text, i);
    // A valid multi-byte character gives one question mark, not one per byte.
    out.push_back(n == 1 ? text[i] : '?');
    i += n == 0 ? 1 : n;
  }
  return out;
}

std::string Decode(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    std::size_t n = SequenceLength(bytes, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      // Skipping a single byte keeps valid text after a broken start: E2 41 becomes U+FFFD
      // followed by A.
      ++i;
    } else {
      out.append(bytes.substr(i, n));
      i += n;
    }
  }
  return out;
}

}  // namespace utf8
