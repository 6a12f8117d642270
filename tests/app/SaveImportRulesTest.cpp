// The save tool's import refuses a record the game could never have written: more best scores
// than the list keeps, an item level outside 1 to its highest, a negative stock or money.

#include <algorithm>
#include <fstream>
#include <sstream>

#include "TestWorld.h"
#include "app/SaveTool.h"
#include "engine/app/Application.h"
#include "match/GameConfig.h"

using namespace testing_support;

namespace {

// Each test gets a temporary folder of its own, which holds the JSON input, the save it would
// become and the game's data.
class SaveImportRules : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Application::SetPersistentDataPath(dir_.path());
  }
  // Imports `json`; the exit status, with what was said.
  int Import(const std::string& json, std::string& said) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the import reads it.
    std::ofstream(dir_.path() / "in.json") << json;
    std::ostringstream out, err;
    const int status = app::ImportSave((dir_.path() / "in.json").string(),
                                       (dir_.path() / "save.vo").string(), out, err);
    // Both streams are joined, so a count of line ends in the result covers all that the tool
    // said.
    said = err.str() + out.str();
    return status;
  }
  TempDir dir_;
};

TEST_F(SaveImportRules, RefusesARecordThatBreaksItsRulesInOneLine) {
  const int arrowTop = GameConfig::instance()->shop.arrowMaxLevel;
  struct Case {
    std::string json;
    std::string says;
  };
  // Each record breaks a single rule, by the smallest step where there is a limit: 11 scores where
  // 10 are taken, level 0 under a lowest of 1, and one level above the configured top. The top
  // comes from the configuration, so the case follows it when the shop changes.
  const Case cases[] = {
      {R"({"scoreList": [11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1]})", "scoreList holds 11 scores"},
      {R"({"iceLevel": 0})", "iceLevel is 0; levels start at 1"},
      {R"({"arrowLevel": )" + std::to_string(arrowTop + 1) + "}",
       "arrowLevel is " + std::to_string(arrowTop + 1) + "; the highest level is"},
      {R"({"shieldStock": -1})", "shieldStock is -1"},
      {R"({"money": -5})", "money is -5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string said;
    EXPECT_EQ(Import(c.json, said), 1);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("breaks the record's rules: " + c.says), std::string::npos) << said;
    // No save exists when the loop starts and the cases share one folder, so a file here means
    // that a refused import wrote something.
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "save.vo"));
  }
}

// The counterpart of the refusals: ten scores, no money, no stock and the arrow's top level are
// all still allowed. A check that is off by one fails here.
TEST_F(SaveImportRules, TakesARecordAtTheEdgesOfItsRules) {
  const int arrowTop = GameConfig::instance()->shop.arrowMaxLevel;
  std::string said;
  EXPECT_EQ(Import(R"({"scoreList": [10, 9, 8, 7, 6, 5, 4, 3, 2, 1], "money": 0, "arrowLevel": )" +
                       std::to_string(arrowTop) + R"(, "healthStock": 0})",
                   said),
            0)
      << said;
}

}  // namespace
