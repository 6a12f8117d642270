#pragma once
// The public fields of a saved record, listed in declaration order, and the JSON they make:
// one object of those fields, in that order. Reading fills the fields it finds, takes any JSON
// number form for a number field (a whole one for a whole-number field), keeps the values of
// the others and ignores members it does not know; a root that is not an object, a field of
// the wrong kind or a number the field cannot hold is a RecordError. A strict reading
// (authored assets) also wants every field present and whole numbers written without a point.
//
//   template <> struct RecordTraits<VoDateTime> {
//     static constexpr auto fields() { return std::tuple{VO_FIELD(VoDateTime, Year), ...}; }
//   };

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

template <typename Record, typename Member>
struct RecordField {
  std::string_view name;
  Member Record::*member;
};

template <typename Record, typename Member>
constexpr RecordField<Record, Member> MakeRecordField(std::string_view name, Member Record::*m) {
  return {name, m};
}

// The field's name is its identifier, letter for letter.
#define VO_FIELD(Type, name) MakeRecordField(#name, &Type::name)

template <typename T>
struct RecordTraits;

template <typename T>
concept SavedRecord = requires {
  RecordTraits<T>::fields();
};

// What is wrong and where: `path` names the field ("game.modeDuration", empty for the whole
// record) and `rule` says what it must be; what() joins them into one line.
class RecordError : public std::runtime_error {
 public:
  explicit RecordError(const std::string& message) : std::runtime_error(message), rule_(message) {}
  RecordError(std::string path, std::string rule)
      : std::runtime_error(path.empty() ? rule : path + " " + rule),
        path_(std::move(path)),
        rule_(std::move(rule)) {}

  const std::string& path() const { return path_; }
  const std::string& rule() const { return rule_; }

 private:
  std::string path_;
  std::string rule_;
};

enum class RecordReading {
  Lenient,  // saved records: a missing field keeps its value, 3.0 reads as 3
  Strict,   // authored assets: every field present, whole numbers for whole-number fields
};

namespace record_detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
void Write(nlohmann::ordered_json& j, const T& value);

template <SavedRecord T>
nlohmann::ordered_json WriteRecord(const T& record) {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  std::apply(
      [&](const auto&... field) {
        ((Write(j[std::string(field.name)], record.*(field.member))), ...);
      },
      RecordTraits<T>::fields());
  return j;
}

template <typename T>
void Write(nlohmann::ordered_json& j, const T& value) {
  if constexpr (SavedRecord<T>) {
    j = WriteRecord(value);
  } else if constexpr (IsVector<T>::value) {
    j = nlohmann::ordered_json::array();
    for (const auto& element : value) {
      nlohmann::ordered_json e;
      Write(e, element);
      j.push_back(std::move(e));
    }
  } else {
    j = value;
  }
}

template <typename T>
void Read(const nlohmann::json& j, T& value, std::string_view where,
          RecordReading reading = RecordReading::Lenient);

// The range of Integer, as the rule that names it.
template <typename Integer>
std::string IntegerRangeRule() {
  return "is out of range (" + std::to_string(std::numeric_limits<Integer>::lowest()) + " to " +
         std::to_string(std::numeric_limits<Integer>::max()) + ")";
}

template <typename Integer>
Integer ReadInteger(const nlohmann::json& j, std::string_view where, RecordReading reading) {
  if (!j.is_number())
    throw RecordError(std::string(where), reading == RecordReading::Strict
                                              ? "must be a whole number"
                                              : "must be a number");
  if (j.is_number_integer()) {
    if (j.is_number_unsigned()) {
      auto u = j.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<Integer>::max()))
        throw RecordError(std::string(where), IntegerRangeRule<Integer>());
      return static_cast<Integer>(u);
    }
    auto i = j.get<std::int64_t>();
    if (i < static_cast<std::int64_t>(std::numeric_limits<Integer>::lowest()) ||
        i > static_cast<std::int64_t>(std::numeric_limits<Integer>::max()))
      throw RecordError(std::string(where), IntegerRangeRule<Integer>());
    return static_cast<Integer>(i);
  }
  // A number the field cannot hold is named so however it is written (3e9 as 3000000000).
  const double d = j.get<double>();
  if (!(d >= static_cast<double>(std::numeric_limits<Integer>::lowest()) &&
        d <= static_cast<double>(std::numeric_limits<Integer>::max())))
    throw RecordError(std::string(where), IntegerRangeRule<Integer>());
  // 3.0 is a whole number written another way, which only a lenient reading takes; 2.5 is no
  // value of the field.
  if (reading == RecordReading::Strict || d != std::trunc(d))
    throw RecordError(std::string(where), "must be a whole number");
  return static_cast<Integer>(d);
}

// Narrowing a double that the float cannot hold is undefined, so it is refused first.
template <typename Float>
Float ReadFloat(const nlohmann::json& j, std::string_view where) {
  if (!j.is_number()) throw RecordError(std::string(where), "must be a finite number");
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<Float>::max()))
    throw RecordError(std::string(where), std::is_same_v<Float, float>
                                              ? "is out of range (a float holds at most 3.4e38)"
                                              : "must be a finite number");
  return static_cast<Float>(d);
}

// An error of a value type's own reader, without the JSON library's "[json.exception...] ".
inline std::string PlainMessage(const std::exception& e) {
  std::string text = e.what();
  if (text.rfind("[json.exception.", 0) == 0)
    if (size_t end = text.find("] "); end != std::string::npos) text.erase(0, end + 2);
  return text;
}

template <SavedRecord T>
void ReadRecord(const nlohmann::json& j, T& record, std::string_view where,
                RecordReading reading = RecordReading::Lenient) {
  if (!j.is_object()) throw RecordError(std::string(where), "must be an object");
  std::apply(
      [&](const auto&... field) {
        (([&] {
           const std::string path = where.empty()
                                        ? std::string(field.name)
                                        : std::string(where) + "." + std::string(field.name);
           auto it = j.find(std::string(field.name));
           if (it != j.end()) {
             // A field may bring a reader of its own, which stands in for the generic one.
             if constexpr (requires { field.Read(*it, record.*(field.member), path, reading); })
               field.Read(*it, record.*(field.member), path, reading);
             else
               Read(*it, record.*(field.member), path, reading);
           } else if (reading == RecordReading::Strict) {
             using Member = std::remove_cvref_t<decltype(record.*(field.member))>;
             throw RecordError(
                 "", std::string(SavedRecord<Member> ? "missing record '" : "missing field '") +
                         path + "'");
           }
         }()),
         ...);
      },
      RecordTraits<T>::fields());
}

template <typename T>
void Read(const nlohmann::json& j, T& value, std::string_view where, RecordReading reading) {
  if constexpr (SavedRecord<T>) {
    ReadRecord(j, value, where, reading);
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) throw RecordError(std::string(where), "must be an array");
    T out;
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      typename T::value_type element{};
      Read(j[i], element, std::string(where) + "[" + std::to_string(i) + "]", reading);
      out.push_back(std::move(element));
    }
    value = std::move(out);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) throw RecordError(std::string(where), "must be true or false");
    value = j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    value = ReadInteger<T>(j, where, reading);
  } else if constexpr (std::is_floating_point_v<T>) {
    value = ReadFloat<T>(j, where);
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) throw RecordError(std::string(where), "must be a string");
    value = j.get<std::string>();
  } else if constexpr (requires(T & v) { from_json(j, v); }) {
    // A value type with its own JSON form (a colour, say).
    try {
      from_json(j, value);
    } catch (const RecordError& e) {
      const std::string inner =
          e.path().empty() ? std::string(where) : std::string(where) + "." + e.path();
      throw RecordError(inner, e.rule());
    } catch (const std::exception& e) {
      throw RecordError(std::string(where), "is not valid: " + PlainMessage(e));
    }
  } else {
    static_assert(sizeof(T) == 0, "field kind not saveable");
  }
}

}  // namespace record_detail

// Where a JSON object and the fields of a record part ways: the members that name no field and
// the fields it lacks, as paths ("scoreList", "timeSinceLastLogin.Day"), nested records
// included. A lenient reading takes such a record as it finds it, which is how an older file
// reads, and also how a damaged one can.
struct FieldDifferences {
  std::vector<std::string> unknown;
  std::vector<std::string> missing;
  bool empty() const { return unknown.empty() && missing.empty(); }
};

namespace record_detail {

template <SavedRecord T>
void CompareFields(const nlohmann::json& j, const std::string& where, FieldDifferences& out) {
  if (!j.is_object()) return;  // the reader refuses it, or it is not a record here at all
  auto pathOf = [&](std::string_view name) {
    return where.empty() ? std::string(name) : where + "." + std::string(name);
  };
  std::vector<std::string_view> names;
  std::apply(
      [&](const auto&... field) {
        (([&] {
           names.push_back(field.name);
           using Member = std::remove_cvref_t<decltype(std::declval<T&>().*(field.member))>;
           auto it = j.find(std::string(field.name));
           if (it == j.end())
             out.missing.push_back(pathOf(field.name));
           else if constexpr (SavedRecord<Member>)
             CompareFields<Member>(*it, pathOf(field.name), out);
         }()),
         ...);
      },
      RecordTraits<T>::fields());
  for (const auto& [key, value] : j.items())
    if (std::find(names.begin(), names.end(), key) == names.end())
      out.unknown.push_back(pathOf(key));
}

}  // namespace record_detail

template <SavedRecord T>
FieldDifferences CompareFields(const nlohmann::json& j) {
  FieldDifferences out;
  record_detail::CompareFields<T>(j, "", out);
  return out;
}

template <SavedRecord T>
nlohmann::ordered_json RecordToJson(const T& record) {
  return record_detail::WriteRecord(record);
}

// Compact JSON text of the record.
template <SavedRecord T>
std::string RecordToJsonText(const T& record) {
  return RecordToJson(record).dump();
}

// Fills `record` from `j`; throws RecordError, leaving already read fields changed.
template <SavedRecord T>
void RecordFromJson(const nlohmann::json& j, T& record,
                    RecordReading reading = RecordReading::Lenient) {
  record_detail::ReadRecord(j, record, "record", reading);
}
