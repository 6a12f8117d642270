#pragma once
// Text helpers: colour markup for log lines, hexadecimal digits, number abbreviation and
// small joins.

#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "foundation/VoCurrencyFormatter.h"

// A text that the platform's composite formatting, or the number abbreviation, cannot make.
class VoFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct VoString {
  // "<color=#{1}>{0}</color>" with the colour text as given, or built from a colour.
  static std::string color(std::string_view text, std::string_view color);
  static std::string color(std::string_view text, const engine::Color& color);
  static std::string color(std::string_view text, const engine::Color32& color);

  // Hexadecimal text of `value`; only a zero value is padded to two digits ("00").
  static std::string toHex(int value, const std::string& result = "");
  // One hexadecimal digit (lower case); 0 with doubleZero gives "00".
  static std::string getHexString(int digit, bool doubleZero = false);

  // Abbreviates `value` with the first band whose value exceeds it (12345 → "12.3K").
  // Throws VoFormatError when no band fits or a band's generation is 0.
  static std::string toCurrency(int value, std::span<const VoCurrencyFormatter> formats);
  static std::string toCurrency(int value, std::initializer_list<VoCurrencyFormatter> formats) {
    return toCurrency(value, std::span<const VoCurrencyFormatter>(formats.begin(), formats.size()));
  }

  // Composite formatting with one argument: {0} (optionally {0,width}) is replaced by
  // `result`, "{{" and "}}" stand for braces. Throws VoFormatError on any other placeholder or
  // an unbalanced brace.
  static std::string format(std::string_view input, std::string_view result);

  static std::string endline(std::string_view text);
  static std::string insertBefore(std::string_view text, std::string_view insertor);
  static std::string insertAfter(std::string_view text, std::string_view insertor);
  static std::string insert(std::string_view text, std::string_view before, std::string_view after);
  // `text` with every occurrence of `pattern` replaced by `with`, left to right; unchanged
  // for an empty pattern.
  static std::string replace(std::string_view text, std::string_view pattern,
                             std::string_view with);
};
