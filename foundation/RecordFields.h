#pragma once
// The public fields of a saved record, listed in declaration order, and the JSON they make:
// one object of those fields, in that order. Reading fills the fields it finds, takes any JSON
// number form for a number field (a whole one for a whole-number field), keeps the values of
// the others and ignores members it does not know; a root that is not an object, a field of
// the wrong kind or a number the field cannot hold is a RecordError.
//
//   template <> struct RecordTraits<VoDateTime> {
//     static constexpr auto fields() { return std::tuple{VO_FIELD(VoDateTime, Year), ...}; }
//   };

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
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

class RecordError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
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
void Read(const nlohmann::json& j, T& value, std::string_view where);

template <typename Integer>
Integer ReadInteger(const nlohmann::json& j, std::string_view where) {
  if (!j.is_number()) throw RecordError(std::string(where) + " must be a number");
  if (j.is_number_integer()) {
    if (j.is_number_unsigned()) {
      auto u = j.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<Integer>::max()))
        throw RecordError(std::string(where) + " is out of range");
      return static_cast<Integer>(u);
    }
    auto i = j.get<std::int64_t>();
    if (i < static_cast<std::int64_t>(std::numeric_limits<Integer>::lowest()) ||
        i > static_cast<std::int64_t>(std::numeric_limits<Integer>::max()))
      throw RecordError(std::string(where) + " is out of range");
    return static_cast<Integer>(i);
  }
  const double d = j.get<double>();
  if (!(d >= static_cast<double>(std::numeric_limits<Integer>::lowest()) &&
        d <= static_cast<double>(std::numeric_limits<Integer>::max())))
    throw RecordError(std::string(where) + " is out of range");
  // 3.0 is a whole number written another way; 2.5 is no value of the field.
  if (d != std::trunc(d)) throw RecordError(std::string(where) + " must be a whole number");
  return static_cast<Integer>(d);
}

template <SavedRecord T>
void ReadRecord(const nlohmann::json& j, T& record, std::string_view where) {
  if (!j.is_object()) throw RecordError(std::string(where) + " must be an object");
  std::apply(
      [&](const auto&... field) {
        (([&] {
           auto it = j.find(std::string(field.name));
           if (it != j.end())
             Read(*it, record.*(field.member), std::string(where) + "." + std::string(field.name));
         }()),
         ...);
      },
      RecordTraits<T>::fields());
}

template <typename T>
void Read(const nlohmann::json& j, T& value, std::string_view where) {
  if constexpr (SavedRecord<T>) {
    ReadRecord(j, value, where);
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) throw RecordError(std::string(where) + " must be an array");
    T out;
    out.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      typename T::value_type element{};
      Read(j[i], element, std::string(where) + "[" + std::to_string(i) + "]");
      out.push_back(std::move(element));
    }
    value = std::move(out);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) throw RecordError(std::string(where) + " must be true or false");
    value = j.get<bool>();
  } else if constexpr (std::is_integral_v<T>) {
    value = ReadInteger<T>(j, where);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) throw RecordError(std::string(where) + " must be a number");
    value = static_cast<T>(j.get<double>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) throw RecordError(std::string(where) + " must be a string");
    value = j.get<std::string>();
  } else if constexpr (requires(T & v) { from_json(j, v); }) {
    // A value type with its own JSON form (a colour, say).
    try {
      from_json(j, value);
    } catch (const std::exception& e) {
      throw RecordError(std::string(where) + ": " + e.what());
    }
  } else {
    static_assert(sizeof(T) == 0, "field kind not saveable");
  }
}

}  // namespace record_detail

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
void RecordFromJson(const nlohmann::json& j, T& record) {
  record_detail::ReadRecord(j, record, "record");
}
