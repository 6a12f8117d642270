#pragma once
// What the game's code relies on in the configuration, beyond each field's kind: the divisors
// and loop bounds that must be positive, counts, money and durations that cannot be negative,
// names that cannot be empty, and the sums and products that must fit the field's type.
// The checks stand beside each field in GameConfigFields.h, written in the vocabulary below; one
// walk of that table serves the asset file and the command line's overrides alike.
//
// A check of the value alone has CheckValue(value, path); a check that relates the field to
// others has CheckRelation(config, record, value, where). Each throws RecordError naming the
// field and the rule it breaks.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/RecordFields.h"

class GameConfig;

// Throws RecordError naming the first field that breaks a rule and the rule it breaks.
void CheckGameConfigRules(const GameConfig& config);

namespace config_rules {

// A number as a rule shows it: whole numbers as such, others in the shortest text their float
// reads back from.
std::string NumberText(double value);
std::string NumberText(float value);
std::string NumberText(int value);
// " (why)", or nothing without a why.
std::string Because(const char* why);
[[noreturn]] void Fail(std::string path, std::string rule);

// Where a field is: the key of its record and its own key.
struct Where {
  std::string_view record;
  std::string_view field;

  std::string path() const { return std::string(record) + "." + std::string(field); }
  // Another field of the same record.
  std::string Sibling(std::string_view name) const {
    return std::string(record) + "." + std::string(name);
  }
};

// The key of the field `member` of Record, from Record's field list.
template <typename Record, typename Member>
std::string_view FieldName(Member Record::*member) {
  std::string_view found;
  std::apply(
      [&](const auto&... field) {
        (
            [&] {
              if constexpr (std::is_same_v<decltype(field.member), Member Record::*>)
                if (field.member == member) found = field.name;
            }(),
            ...);
      },
      RecordTraits<Record>::fields());
  return found;
}

// ---- Checks of the value alone.

// The value against one bound: at least it, above it or below it.
struct Limit {
  enum class Side { AtLeast, Above, Below };
  Side side;
  double bound;
  const char* why = nullptr;

  bool Keeps(double value) const {
    switch (side) {
      case Side::AtLeast:
        return value >= bound;
      case Side::Above:
        return value > bound;
      case Side::Below:
        return value < bound;
    }
    return false;
  }
  // "at least 0", "above 0", "below 2147483647".
  std::string Words() const {
    const char* words[] = {"at least ", "above ", "below "};
    return words[static_cast<int>(side)] + NumberText(bound);
  }

  template <typename Value>
  void CheckValue(const Value& value, const std::string& path) const {
    if (!Keeps(static_cast<double>(value))) Fail(path, "must be " + Words() + Because(why));
  }
};

constexpr Limit AtLeast(double least, const char* why = nullptr) {
  return {Limit::Side::AtLeast, least, why};
}
constexpr Limit Above(double bound, const char* why = nullptr) {
  return {Limit::Side::Above, bound, why};
}
constexpr Limit Below(double bound, const char* why = nullptr) {
  return {Limit::Side::Below, bound, why};
}

// How large a quantity of a kind may be, the unit it is counted in and why it is bounded.
struct Bound {
  double most;
  const char* unit;
  const char* why;
};

// Durations: a float clock that counts up to a day still moves by a frame's time.
inline constexpr Bound kDay{86400, " seconds", "a frame must still move the clock"};
// Physical quantities, far below what overflows the physics' floats.
inline constexpr Bound kForce{1e6, "", "the simulation must stay finite"};
inline constexpr Bound kSpeed{1000, " world units per second", "the simulation must stay finite"};
inline constexpr Bound kLength{1000, " world units", "the simulation must stay finite"};
inline constexpr Bound kFactor{1000, "", "the simulation must stay finite"};
inline constexpr Bound kTurnRate{36000, " degrees per second", "the simulation must stay finite"};
inline constexpr Bound kFightersAtOnce{1000, "", "a wave makes this many fighters in one frame"};

// From a lower limit (checked first, in its own words) up to a bound, or from -bound to bound;
// beyond them the message names the whole range.
struct Range {
  std::optional<Limit> lower;
  Bound bound;

  template <typename Value>
  void CheckValue(const Value& value, const std::string& path) const {
    if (lower) lower->CheckValue(value, path);
    const double v = static_cast<double>(value);
    if (v <= bound.most && (lower || v >= -bound.most)) return;
    const std::string from = !lower ? NumberText(-bound.most)
                             : lower->side == Limit::Side::Above
                                 ? "above " + NumberText(lower->bound)
                                 : NumberText(lower->bound);
    Fail(path, "is out of range (" + from + " to " + NumberText(bound.most) + bound.unit + ": " +
                   bound.why + ")");
  }
};

constexpr Range Within(Limit lower, Bound bound) {
  return {lower, bound};
}
constexpr Range Within(Bound bound) {
  return {std::nullopt, bound};
}

// A time that is rounded to whole seconds: the rounding must fit a 32-bit whole number.
struct WholeSeconds {
  // The largest float below 2^31.
  static constexpr double kMost = 2147483520.0;

  template <typename Value>
  void CheckValue(const Value& value, const std::string& path) const {
    if (static_cast<double>(value) > kMost)
      Fail(path, "must be at most " + NumberText(kMost) + " (it is rounded to whole seconds)");
  }
};

// A text or a list that must hold something.
struct NotEmpty {
  constexpr explicit NotEmpty(const char* why_ = nullptr) : why(why_) {}
  const char* why;

  template <typename Value>
  void CheckValue(const Value& value, const std::string& path) const {
    if (value.empty()) Fail(path, "must not be empty" + Because(why));
  }
};

// A list of names none of which is empty.
struct EveryNameSet {
  constexpr explicit EveryNameSet(const char* why_ = nullptr) : why(why_) {}
  const char* why;

  void CheckValue(const std::vector<std::string>& names, const std::string& path) const {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i].empty())
        Fail(path + "[" + std::to_string(i) + "]", "must not be empty" + Because(why));
  }
};

// ---- Checks that relate a field to the others.

// Two names of a record that must not be the same.
template <typename Record>
struct Differs {
  constexpr Differs(std::string Record::*other_, const char* why_) : other(other_), why(why_) {}
  std::string Record::*other;
  const char* why;

  void CheckRelation(const GameConfig&, const Record& record, const std::string& value,
                     const Where& where) const {
    if (value == record.*other)
      Fail(where.path(), "must differ from " + where.Sibling(FieldName(other)) + Because(why));
  }
};

// At least the value of another field of the record.
template <typename Record, typename Member>
struct NotBelow {
  constexpr explicit NotBelow(Member Record::*other_) : other(other_) {}
  Member Record::*other;

  void CheckRelation(const GameConfig&, const Record& record, const Member& value,
                     const Where& where) const {
    const Member& least = record.*other;
    if (!(value >= least))
      Fail(where.path(),
           "must be at least " + where.Sibling(FieldName(other)) + " (" + NumberText(least) + ")");
  }
};

// What each level adds (or costs), times the record's top level, plus a base taken from the
// whole configuration, must fit a 32-bit whole number.
template <typename Record>
struct FitsAtTopLevel {
  using Base = std::int64_t (*)(const GameConfig&);
  constexpr explicit FitsAtTopLevel(int Record::*maxLevel_, Base base_ = nullptr)
      : maxLevel(maxLevel_), base(base_) {}
  int Record::*maxLevel;
  Base base;

  void CheckRelation(const GameConfig& config, const Record& record, int perLevel,
                     const Where& where) const {
    constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
    const int levels = record.*maxLevel;
    const std::int64_t top =
        (base ? base(config) : 0) + static_cast<std::int64_t>(perLevel) * levels;
    if (top > kMost)
      Fail(where.path(), "is too large: at " + where.Sibling(FieldName(maxLevel)) + " (" +
                             NumberText(levels) + ") it exceeds " + std::to_string(kMost));
  }
};

// ---- A field: its key, its member and its checks, in the order they are made.

template <typename Record, typename Member, typename... Checks>
struct Field {
  std::string_view name;
  Member Record::*member;
  std::tuple<Checks...> checks;

  // The checks of the value alone.
  void CheckValue(const Member& value, const std::string& path) const {
    std::apply(
        [&](const auto&... check) {
          (
              [&] {
                if constexpr (requires { check.CheckValue(value, path); })
                  check.CheckValue(value, path);
              }(),
              ...);
        },
        checks);
  }

  // Reads the field as every record field is read. A whole number written as a float (3.0,
  // 1e9) is no value of a whole-number field; but where it breaks the field's own checks
  // those are named first, as they are for the same number written whole.
  void Read(const nlohmann::json& j, Member& value, std::string_view path,
            RecordReading reading) const {
    if constexpr (std::is_integral_v<Member> && !std::is_same_v<Member, bool>) {
      if (j.is_number_float()) {
        const double d = j.get<double>();
        if (d == std::trunc(d) && d >= static_cast<double>(std::numeric_limits<Member>::lowest()) &&
            d <= static_cast<double>(std::numeric_limits<Member>::max()))
          CheckValue(static_cast<Member>(d), std::string(path));
      }
    }
    record_detail::Read(j, value, path, reading);
  }

  // Every check, in order.
  void Check(const GameConfig& config, const Record& record, std::string_view recordKey) const {
    const Where where{recordKey, name};
    const std::string path = where.path();
    const Member& value = record.*member;
    std::apply(
        [&](const auto&... check) {
          (
              [&] {
                if constexpr (requires { check.CheckValue(value, path); })
                  check.CheckValue(value, path);
                else
                  check.CheckRelation(config, record, value, where);
              }(),
              ...);
        },
        checks);
  }
};

template <typename Record, typename Member, typename... Checks>
constexpr Field<Record, Member, Checks...> MakeField(std::string_view name, Member Record::*member,
                                                     Checks... checks) {
  return {name, member, std::tuple<Checks...>(checks...)};
}

}  // namespace config_rules
