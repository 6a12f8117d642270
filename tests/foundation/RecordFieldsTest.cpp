// The JSON of saved records: field order, lenient numbers, defaults kept, wrong kinds refused.

#include <gtest/gtest.h>

#include "foundation/RecordFields.h"
#include "foundation/VoDateTime.h"

namespace {

struct Sample {
  double money = 1.5;
  std::int32_t level = 1;
  bool on = true;
  std::string name = "n";
  std::vector<std::int32_t> scores;
  VoDateTime when;
};

}  // namespace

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
  EXPECT_EQ(RecordToJsonText(s),
            R"({"money":1.5,"level":1,"on":true,"name":"n","scores":[9,7],)"
            R"("when":{"Year":0,"Month":0,"Day":0,"Hour":0,"Minute":0,"Second":0}})");
}

TEST(RecordFields, ReadingFillsWhatItFindsAndTakesAnyNumberForm) {
  Sample s;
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
  for (const char* text :
       {R"([1, 2])", R"("text")", R"({"level": "3"})", R"({"on": 1})", R"({"scores": {"a": 1}})",
        R"({"level": 1e12})", R"({"scores": [1.5e10]})", R"({"when": 3})"}) {
    Sample s;
    EXPECT_THROW(RecordFromJson(nlohmann::json::parse(text), s), RecordError) << text;
  }
}

}  // namespace
