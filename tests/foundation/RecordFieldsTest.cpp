// The JSON of saved records: field order, lenient numbers, defaults kept, wrong kinds refused.

#include <gtest/gtest.h>

#include "foundation/RecordFields.h"
#include "foundation/VoDateTime.h"

namespace {

// The defaults of money, level, on and name differ from zero, so a field that reading left alone
// can be told from one that was cleared.
struct Sample {
  double money = 1.5;
  std::int32_t level = 1;
  bool on = true;
  std::string name = "n";
  std::vector<std::int32_t> scores;
  VoDateTime when;
};

}  // namespace

// A specialization cannot sit in the unnamed namespace of the test, so that namespace is closed
// here and reopened below. The order of the tuple is the order of the written fields.
template <>
struct RecordTraits<Sample> {
  static constexpr auto fields() {
    return std::tuple{VO_FIELD(Sample, money), VO_FIELD(Sample, level),  VO_FIELD(Sample, on),
                      VO_FIELD(Sample, name),  VO_FIELD(Sample, scores), VO_FIELD(Sample, when)};
  }
};

namespace {

TEST(RecordFields, WritesOneCompactObjectInDeclarationOrder) {
  Sample s;
  s.scores = {9, 7};
  // The whole text is compared, which pins the order, the lack of spaces and the nested date
  // written as an object of its own.
  EXPECT_EQ(RecordToJsonText(s),
            R"({"money":1.5,"level":1,"on":true,"name":"n","scores":[9,7],)"
            R"("when":{"Year":0,"Month":0,"Day":0,"Hour":0,"Minute":0,"Second":0}})");
}

TEST(RecordFields, ReadingFillsWhatItFindsAndTakesAnyNumberForm) {
  Sample s;
  // The integer field takes a number written as 3.0e0 and the double takes a plain 120. The
  // unknown key is ignored, and the nested record is filled by the same rule: only Day changes,
  // Year keeps its 0.
  RecordFromJson(nlohmann::json::parse(R"({"level": 3.0e0, "money": 120, "unknown": [1],
                                          "when": {"Day": 5}})"),
                 s);
  EXPECT_EQ(s.level, 3);
  EXPECT_EQ(s.money, 120.0);
  EXPECT_TRUE(s.on);
  EXPECT_EQ(s.name, "n");
  EXPECT_EQ(s.when.Day, 5);
  EXPECT_EQ(s.when.Year, 0);
}

TEST(RecordFields, WrongKindsAndShapesAreErrors) {
  // In turn: an array and a string instead of an object, a string for a number, a number for a
  // bool, an object for a list, a number beyond int32, the same inside a list element, and a
  // number for a nested record.
  for (const char* text :
       {R"([1, 2])", R"("text")", R"({"level": "3"})", R"({"on": 1})", R"({"scores": {"a": 1}})",
        R"({"level": 1e12})", R"({"scores": [1.5e10]})", R"({"when": 3})"}) {
    Sample s;
    EXPECT_THROW(RecordFromJson(nlohmann::json::parse(text), s), RecordError) << text;
  }
}

}  // namespace

namespace {

struct Tuning {
  float speed = 1.f;
  std::int32_t count = 1;
};

}  // namespace

template <>
struct RecordTraits<Tuning> {
  static constexpr auto fields() {
    return std::tuple{VO_FIELD(Tuning, speed), VO_FIELD(Tuning, count)};
  }
};

namespace {

// Each text read into a fresh record: what the reading says (empty when it takes it).
std::string Refusal(const char* text, RecordReading reading) {
  Tuning t;
  try {
    // Only a RecordError becomes text. Malformed JSON throws the parser's own exception, which
    // leaves this function and fails the test.
    RecordFromJson(nlohmann::json::parse(text), t, reading);
  } catch (const RecordError& e) {
    return e.what();
  }
  return "";
}

TEST(RecordFields, ANumberTheFieldCannotHoldIsRefusedInEitherReading) {
  for (RecordReading reading : {RecordReading::Lenient, RecordReading::Strict}) {
    EXPECT_EQ(Refusal(R"({"speed": 1e39, "count": 1})", reading),
              "record.speed is out of range (a float holds at most 3.4e38)");
    EXPECT_EQ(Refusal(R"({"speed": -1e300, "count": 1})", reading),
              "record.speed is out of range (a float holds at most 3.4e38)");
    // 3e38 still fits a float, so speed is accepted and the message is about count, where
    // 3000000000 exceeds 2147483647.
    EXPECT_EQ(Refusal(R"({"speed": 3e38, "count": 3000000000})", reading),
              "record.count is out of range (-2147483648 to 2147483647)");
  }
}

// A whole-number field refuses 3e9 for its size, as it refuses 3000000000, not for its form.
TEST(RecordFields, ANumberOutOfRangeIsNamedSoHoweverItIsWritten) {
  // The parser holds both numbers as floating point. Strict reading must therefore check the range
  // before the form, or it would answer "must be a whole number" here.
  for (const char* text : {R"({"speed": 2, "count": 3e9})", R"({"speed": 2, "count": -1e10})"})
    for (RecordReading reading : {RecordReading::Lenient, RecordReading::Strict})
      EXPECT_EQ(Refusal(text, reading), "record.count is out of range (-2147483648 to 2147483647)")
          << text;
}

TEST(RecordFields, AStrictReadingWantsEveryFieldAndWholeNumbersWrittenAsSuch) {
  EXPECT_EQ(Refusal(R"({"speed": 2})", RecordReading::Strict), "missing field 'record.count'");
  EXPECT_EQ(Refusal(R"({"speed": 2, "count": 2.5})", RecordReading::Strict),
            "record.count must be a whole number");
  // 3.0 equals a whole number but is written with a fraction, and strict reading goes by the
  // written form. Lenient reading accepts the same text below.
  EXPECT_EQ(Refusal(R"({"speed": 2, "count": 3.0})", RecordReading::Strict),
            "record.count must be a whole number");
  EXPECT_EQ(Refusal(R"({"speed": 2, "count": 3})", RecordReading::Strict), "");
  // Saved records stay lenient: a missing field keeps its value, 3.0 reads as 3.
  EXPECT_EQ(Refusal(R"({"count": 3.0})", RecordReading::Lenient), "");
}

}  // namespace
