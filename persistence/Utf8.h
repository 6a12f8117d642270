#pragma once
// Text conversions the save cipher needs, as the platform's encoders do them.

#include <string>
#include <string_view>

namespace utf8 {

// ASCII bytes of a UTF-8 text: every character outside ASCII (and every byte that is not
// valid UTF-8) becomes '?'.
std::string ToAscii(std::string_view text);

// The bytes as UTF-8 text: each invalid sequence becomes U+FFFD.
std::string Decode(std::string_view bytes);

}  // namespace utf8
