#pragma once
// One band of the number abbreviation rule of VoString::toCurrency.

#include <string>

#include <nlohmann/json_fwd.hpp>

struct VoCurrencyFormatter {
  int generation = 1;  // divisor of the band (1000 for thousands)
  int value = 0;       // the band applies to numbers below this
  int length = 1;      // remainder digits shown after the spacing; 0 shows none
  std::string format;  // suffix written last
  std::string spacing = ",";

  VoCurrencyFormatter() = default;
  VoCurrencyFormatter(int value_, int generation_ = 1, std::string format_ = "", int leng = 1,
                      std::string spacing_ = ",")
      : generation(generation_),
        value(value_),
        length(leng),
        format(std::move(format_)),
        spacing(std::move(spacing_)) {}
};

void to_json(nlohmann::ordered_json& j, const VoCurrencyFormatter& f);
void from_json(const nlohmann::ordered_json& j, VoCurrencyFormatter& f);
void to_json(nlohmann::json& j, const VoCurrencyFormatter& f);
void from_json(const nlohmann::json& j, VoCurrencyFormatter& f);
