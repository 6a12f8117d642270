// The configuration asset as authored, and tuning it from the command line.

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "match/GameConfig.h"
#include "match/GameConfigOverride.h"
#include "match/GameConfigRules.h"

using namespace testing_support;

namespace {

// Checks how GameConfig is read from its JSON asset, which values its rules refuse, and how
// PATH=VALUE settings change it. Comparisons mostly go through ToJson: the dumped text before and
// after an operation shows whether a field changed. SpoiledFile writes altered copies of the
// authored file to a scratch asset folder and collects the reader's complaint, and BadValues then
// expects the same rule from the command line path. A single setting goes through Parse and
// ApplyTo, while ApplyOverrides takes a list, checks the rules once at the end and applies all of
// it or nothing.
class GameConfigAsset : public TestWorld {};

TEST_F(GameConfigAsset, LoadsOnceAndEveryReadReturnsTheSameObject) {
  GameConfig* first = GameConfig::instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GameConfig::instance(), first);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);
}

// The conditions the readers rely on and do not guard.
TEST_F(GameConfigAsset, AuthoredValuesMeetWhatTheReadersRelyOn) {
  const GameConfig& c = *GameConfig::instance();
  EXPECT_GT(c.game.modeDuration, 0.f);
  EXPECT_GT(c.game.increaseComputerStage, 0);
  EXPECT_FALSE(c.game.computerColors.empty());
  EXPECT_LE(c.spawner->minSpawnAmount, c.spawner->maxSpawnAmount);
  EXPECT_GT(c.shield.fillSpeed, 0.f);
  EXPECT_GT(c.ice.fillSpeed, 0.f);
  EXPECT_FALSE(c.tag.bodyTag.empty());
  EXPECT_NE(c.tag.bodyTag, c.tag.groundTag);
  EXPECT_NE(c.tag.bodyTag, c.tag.weaponTag);
  // The launcher kinds keep their own limits.
  EXPECT_NE(c.bow.minDrag, c.tenis.minDrag);
  EXPECT_GT(c.tenis.tenisReuse, 0);
  EXPECT_GT(c.generade.generadeReuse, 0);
}

// The file's numbers as the record's 32-bit floats hold them.
void AsFloats(nlohmann::ordered_json& j) {
  // A decimal such as 0.1 has no exact 32-bit form, so the record writes back a slightly different
  // double. Passing the file's number through float gives the same double and so the same text.
  // Whole numbers are not touched.
  if (j.is_number_float()) j = static_cast<double>(static_cast<float>(j.get<double>()));
  // Objects and arrays are walked by reference, so nested numbers are changed in place.
  if (j.is_structured())
    for (auto& element : j) AsFloats(element);
}

// Every field of the file is read: writing the record back gives the file's own JSON.
TEST_F(GameConfigAsset, EveryFieldOfTheFileIsReadInDeclaredOrder) {
  std::ifstream in(engine::Resources::PathOf("GameConfig"));
  // The ordered JSON type keeps keys as they stand in the file, where the plain one would sort
  // them. That is what lets the comparison below notice a field written out of order.
  nlohmann::ordered_json file = nlohmann::ordered_json::parse(in);
  nlohmann::ordered_json written = ToJson(*GameConfig::instance());
  // Colours come back in their long form; compare them as colours.
  file["game"]["computerColors"] = written["game"]["computerColors"];
  AsFloats(file);
  // Compares text, so a missing field, a different order or 2 in place of 2.0 all fail.
  EXPECT_EQ(written.dump(), file.dump());
}

// One setting and its expected outcome. The error is matched by a fragment, and errorPart is not
// looked at when the setting is accepted.
struct OverrideCase {
  const char* setting;
  bool accepted;
  const char* errorPart;  // a piece of the error text when refused
};

class Overrides : public TestWorld, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(Overrides, AcceptOnlyKnownFieldsWithValuesOfTheirKind) {
  const OverrideCase& c = GetParam();
  // Loads a separate record and moves it out, so the overrides do not touch the one behind
  // GameConfig::instance().
  GameConfig config = std::move(*engine::Resources::Load<GameConfig>("GameConfig"));
  std::string before = ToJson(config).dump();
  auto setting = GameConfigOverride::Parse(c.setting);
  // Parse only splits the text, so even a row with an unknown field must get past this point.
  // Refusing it is the job of ApplyTo.
  ASSERT_TRUE(setting);
  // An empty result means the setting was accepted, otherwise it holds the reason.
  std::optional<std::string> error = setting->ApplyTo(config);
  EXPECT_EQ(!error, c.accepted) << (error ? *error : "accepted");
  if (error) {
    EXPECT_NE(error->find(c.errorPart), std::string::npos) << *error;
    EXPECT_EQ(ToJson(config).dump(), before);  // refused: nothing changed
  } else {
    // An accepted row must therefore use a value that differs from the authored one. Repeating the
    // authored value would fail here even though the setting was taken.
    EXPECT_NE(ToJson(config).dump(), before);
  }
}

// The field's type decides how the value is read: 1234 is text for game.shareText, while 3.0 is
// refused for game.maxComputer because a whole number may not be written as a decimal.
INSTANTIATE_TEST_SUITE_P(
    Table, Overrides,
    ::testing::Values(
        OverrideCase{"game.modeDuration=2", true, ""},
        OverrideCase{"game.modeDuration=2.5e0", true, ""},
        OverrideCase{"spawner.spawnRate=1", true, ""}, OverrideCase{"game.maxComputer=4", true, ""},
        OverrideCase{"tag.bodyTag=Limb", true, ""}, OverrideCase{"game.shareText=1234", true, ""},
        OverrideCase{"game.computerColors=[\"#ffffff\"]", true, ""},
        OverrideCase{"bow.maxArrow=-1", true, ""},  // a negative cap loads nothing
        OverrideCase{"game.maxComputer=2.5", false, "must be a whole number"},
        OverrideCase{"game.maxComputer=3.0", false, "must be a whole number"},
        OverrideCase{"game.modeDuration=fast", false, "must be a finite number"},
        OverrideCase{"game.noSuchField=1", false, "unknown setting 'game.noSuchField'"},
        OverrideCase{"nothing.here=1", false, "unknown setting"},
        OverrideCase{"game=1", false, "section"},
        OverrideCase{"game.modeDuration.x=1", false, "unknown setting"},
        OverrideCase{"game.computerColors=[\"pink\"]", false, "computerColors"},
        // A bound is a value of the field; a number only the command line can give names the
        // range it is beyond, not the form it is written in.
        OverrideCase{"game.gameDuration=86400", true, ""},
        OverrideCase{"game.defaultForce=-1000000", true, ""},
        OverrideCase{"game.maxComputer=1e400", false,
                     "is out of range (-2147483648 to 2147483647)"},
        OverrideCase{"game.computerColors=[[1e400, 0, 0]]", false,
                     "holds a number out of range (a JSON number is at most 1.8e308)"},
        OverrideCase{"background.backgrounds=[1e400]", false, "holds a number out of range"}));

// The authored file with one member replaced or removed, read from a scratch asset folder.
class SpoiledFile : public TestWorld {
 protected:
  // The asset root is reset first because PathOf resolves against the current one, and the
  // authored file must be read before the root moves to the scratch folder. From then on, loads
  // see only what ProblemWith writes there.
  void SetUp() override {
    TestWorld::SetUp();
    engine::Resources::ResetAssetRoot();
    std::ifstream in(engine::Resources::PathOf("GameConfig"));
    authored_ = nlohmann::json::parse(in);
    std::filesystem::create_directories(dir_.path() / "resources");
    engine::Resources::SetAssetRoot(dir_.path());
  }
  // What the reader says of `j` as the file; empty when it takes it.
  std::string ProblemWith(const nlohmann::json& j) {
    // The stream is a temporary, so it is closed at the end of this statement and the file is
    // complete before TryLoad opens it. Each call overwrites the previous content.
    std::ofstream(dir_.path() / "resources" / "GameConfig.json") << j.dump();
    engine::AssetError error;
    // The tests count on the file being read anew at each call, with no earlier result reused.
    auto config = engine::Resources::TryLoad<GameConfig>("GameConfig", error);
    return config ? std::string() : error.problem;
  }
  // Replaces the value at a JSON pointer such as /game/modeDuration in a copy, so authored_ stays
  // intact for the next case.
  std::string ProblemWith(const std::string& pointer, const nlohmann::json& value) {
    nlohmann::json j = authored_;
    j[nlohmann::json::json_pointer(pointer)] = value;
    return ProblemWith(j);
  }
  nlohmann::json authored_;
  TempDir dir_;
};

// The baseline for the other SpoiledFile tests: only if the untouched file passes can a refusal be
// put down to the member they changed.
TEST_F(SpoiledFile, TheAuthoredFileMeetsEveryRule) {
  EXPECT_EQ(ProblemWith(authored_), "");
  // Should the instance be loaded for the first time here, it comes from the authored copy that
  // the line above wrote to the scratch folder.
  EXPECT_NO_THROW(CheckGameConfigRules(*GameConfig::instance()));
}

// A record or field the file leaves out is named, never filled in with zeros.
TEST_F(SpoiledFile, EveryRecordAndFieldMustBeThere) {
  struct Case {
    const char* remove;  // JSON pointer
    const char* problem;
  };
  for (const Case& c :
       {Case{"/game", "missing record 'game'"}, Case{"/spawner", "missing record 'spawner'"},
        Case{"/game/modeDuration", "missing field 'game.modeDuration'"},
        Case{"/quest/amountPattern", "missing field 'quest.amountPattern'"}}) {
    nlohmann::json j = authored_;
    nlohmann::json::json_pointer pointer(c.remove);
    // Erasing needs the container and the last key separately: /game/modeDuration splits into
    // /game and modeDuration. For /game the parent is the empty pointer, which means the whole
    // document.
    j[pointer.parent_pointer()].erase(pointer.back());
    EXPECT_EQ(ProblemWith(j), c.problem) << c.remove;
  }
  // With everything missing, only one record is reported: the reader stops at the first gap.
  EXPECT_EQ(ProblemWith(nlohmann::json::object()), "missing record 'background'");
  EXPECT_EQ(ProblemWith(nlohmann::json::array()), "must hold a JSON object of records");
}

// A bad value with the refusal it must cause. The field that is set and the field that is refused
// can differ when a rule spans two: setting tag.weaponTag to Body is reported against tag.bodyTag.
struct BadValue {
  const char* path;     // as --set spells it
  const char* value;    // JSON
  const char* failing;  // the field the refusal names
  // The wording after the field name, compared in full, so a change to a message in the rules must
  // be repeated here.
  const char* rule;
};

class BadValues : public SpoiledFile, public ::testing::WithParamInterface<BadValue> {};

// The file and --set refuse a value with the same words: one reader judges both.
TEST_P(BadValues, AreRefusedAlikeInTheFileAndOnTheCommandLine) {
  const BadValue& c = GetParam();
  // Turns the command line spelling into a JSON pointer: game.modeDuration becomes
  // /game/modeDuration.
  std::string pointer = std::string("/") + c.path;
  std::replace(pointer.begin(), pointer.end(), '.', '/');
  const nlohmann::json value = nlohmann::json::parse(c.value);
  EXPECT_EQ(ProblemWith(pointer, value), std::string(c.failing) + " " + c.rule);

  // The call above left the spoiled file in the scratch folder. This writes the authored one back,
  // because the Load on the next line reads from the same place.
  ASSERT_EQ(ProblemWith(authored_), "");
  GameConfig config = std::move(*engine::Resources::Load<GameConfig>("GameConfig"));
  // The command line spells a text field's value without quotes.
  const std::string text = value.is_string() ? value.get<std::string>() : std::string(c.value);
  // For the JSON value "Body" in quotes, this parses tag.weaponTag=Body.
  auto setting = GameConfigOverride::Parse(std::string(c.path) + "=" + text);
  ASSERT_TRUE(setting);
  // When the refused field is the one being set, the message leaves out its name, as the caller
  // already knows the setting. Otherwise the name stays, also for an element such as
  // game.computerColors[0].
  const std::string expected = std::string(c.failing) == c.path
                                   ? std::string(c.rule)
                                   : std::string(c.failing) + " " + c.rule;
  // Success becomes the word accepted, so a value that slips through shows up as a readable
  // mismatch.
  EXPECT_EQ(setting->ApplyTo(config).value_or("accepted"), expected);
}

// Some rows sit on the edges of the number types. 1e-50 is above 0 as a double but becomes 0 as a
// float, so the rule has to judge the stored value. The limit 2147483520 is the largest float
// below 2^31, since floats of that size are 128 apart.
INSTANTIATE_TEST_SUITE_P(
    Table, BadValues,
    ::testing::Values(
        BadValue{"game.increaseComputerStage", "0", "game.increaseComputerStage",
                 "must be at least 1 (it divides the stage)"},
        BadValue{"game.modeDuration", "0", "game.modeDuration",
                 "must be above 0 (else a new stage starts every frame)"},
        BadValue{"game.modeDuration", "-1.5", "game.modeDuration",
                 "must be above 0 (else a new stage starts every frame)"},
        BadValue{"game.modeDuration", "1e-50", "game.modeDuration",  // rounds to 0 as a float
                 "must be above 0 (else a new stage starts every frame)"},
        BadValue{"game.modeDuration", "1e39", "game.modeDuration",
                 "is out of range (a float holds at most 3.4e38)"},
        BadValue{"game.defaultForce", "-1e300", "game.defaultForce",
                 "is out of range (a float holds at most 3.4e38)"},
        BadValue{"game.maxComputer", "2.5", "game.maxComputer", "must be a whole number"},
        BadValue{"game.maxComputer", "3000000000", "game.maxComputer",
                 "is out of range (-2147483648 to 2147483647)"},
        BadValue{"game.reviveCost", "-2147483649", "game.reviveCost",
                 "is out of range (-2147483648 to 2147483647)"},
        BadValue{"game.maxArrow", "0", "game.maxArrow",
                 "must be at least 1 (a load starts at 1 and grows until it equals this)"},
        BadValue{"game.computerColors", "[]", "game.computerColors",
                 "must not be empty (each computer fighter takes one of them)"},
        BadValue{"game.groundFastSpeed", "-1", "game.groundFastSpeed",
                 "must be at least 0 (a negative speed drives the platform past its bounds)"},
        BadValue{"background.backgrounds", "[]", "background.backgrounds",
                 "must not be empty (the menu shows one of them)"},
        BadValue{"tag.weaponTag", "\"Body\"", "tag.bodyTag",
                 "must differ from tag.weaponTag (the tags tell colliders apart)"},
        BadValue{"player.autoAttackDuration", "0", "player.autoAttackDuration",
                 "must be above 0 (it divides the frame time)"},
        BadValue{"shield.fillSpeed", "0", "shield.fillSpeed",
                 "must be above 0 (else a fade never ends)"},
        BadValue{"ice.duration", "3e9", "ice.duration",
                 "must be at most 2147483520 (it is rounded to whole seconds)"},
        BadValue{"spawner.spawnRate", "0", "spawner.spawnRate",
                 "must be above 0 (else a wave starts every frame)"},
        BadValue{"spawner.minSpawnAmount", "9", "spawner.maxSpawnAmount",
                 "must be at least spawner.minSpawnAmount (9)"},
        BadValue{"spawner.maxSpawnAmount", "2147483647", "spawner.maxSpawnAmount",
                 "must be below 2147483647 (a wave is drawn below one more)"},
        BadValue{"shop.arrowCostPerLevel", "1000000000", "shop.arrowCostPerLevel",
                 "is too large: at shop.arrowMaxLevel (5) it exceeds 2147483647"},
        BadValue{"shop.shieldMaxLevel", "0", "shop.shieldMaxLevel",
                 "must be at least 1 (levels start at 1)"},
        BadValue{"shop.efficiencyPredicate", "\"\"", "shop.efficiencyPredicate",
                 "must not be empty (it is the placeholder replaced in a text)"},
        BadValue{"superArrow.minAngularRotation", "1000", "superArrow.maxAngularRotation",
                 "must be at least superArrow.minAngularRotation (1000)"},
        BadValue{"quest.twoPlayerRequire", "0", "quest.twoPlayerRequire",
                 "must be at least 1 (it divides the progress bar)"},
        BadValue{"game.computerColors", "[\"pink\"]", "game.computerColors[0]",
                 "is not valid: colour must be \"#rrggbb\" or \"#rrggbbaa\""},
        BadValue{"game.computerColors", "[[1e39, 0, 0]]", "game.computerColors[0]",
                 "is not valid: a colour channel is out of range"},
        // Physical quantities stay where the simulation is finite, durations where a frame
        // still moves the clock that counts them.
        BadValue{"game.defaultForce", "3e38", "game.defaultForce",
                 "is out of range (-1000000 to 1000000: the simulation must stay finite)"},
        BadValue{"game.gameDuration", "600000", "game.gameDuration",
                 "is out of range (above 0 to 86400 seconds: a frame must still move the clock)"},
        BadValue{"player.attackCooldown", "86400.5", "player.attackCooldown",
                 "is out of range (0 to 86400 seconds: a frame must still move the clock)"},
        BadValue{"game.reviveDuration", "100000", "game.reviveDuration",
                 "is out of range (0 to 86400 seconds: a frame must still move the clock)"},
        BadValue{"game.groundNormalSpeed", "1e30", "game.groundNormalSpeed",
                 "is out of range (0 to 1000 world units per second: the simulation must stay "
                 "finite)"},
        BadValue{"tenis.minDrag", "5000", "tenis.minDrag",
                 "is out of range (0 to 1000 world units: the simulation must stay finite)"},
        BadValue{"shield.reflection", "-1e9", "shield.reflection",
                 "is out of range (-1000 to 1000: the simulation must stay finite)"},
        BadValue{"superArrow.maxAngularRotation", "1e9", "superArrow.maxAngularRotation",
                 "is out of range (0 to 36000 degrees per second: the simulation must stay "
                 "finite)"},
        // A whole number written as a float is named by its range first, as when written whole.
        BadValue{"game.maxComputer", "1e9", "game.maxComputer",
                 "is out of range (1 to 1000: a wave makes this many fighters in one frame)"},
        BadValue{"game.maxComputer", "1000000000", "game.maxComputer",
                 "is out of range (1 to 1000: a wave makes this many fighters in one frame)"},
        BadValue{"game.maxComputer", "3e9", "game.maxComputer",
                 "is out of range (-2147483648 to 2147483647)"},
        BadValue{"game.increaseComputerStage", "0.0", "game.increaseComputerStage",
                 "must be at least 1 (it divides the stage)"}),
    [](const ::testing::TestParamInfo<BadValue>& param) {
      // The index keeps names unique, as several rows share a path such as game.modeDuration. Dots
      // are replaced because a test name may hold only letters, digits and underscores.
      std::string name = std::to_string(param.index) + "_" + param.param.path;
      std::replace(name.begin(), name.end(), '.', '_');
      return name;
    });

// A shield lasts its duration in whole seconds plus what each level adds; at the top level that
// must fit a 32-bit number. Whole durations past 2^23 count as themselves, not one more.
TEST_F(SpoiledFile, AWholeDurationCountsAsItselfAtTheTopLevel) {
  struct Case {
    double duration;
    int perLevel;
    const char* problem;
  };
  // The complaint names the amount per level even though the duration is part of the sum.
  const char* tooLarge =
      "shop.shieldDurationPerLevel is too large: at shop.shieldMaxLevel (1) it exceeds 2147483647";
  // At 2^23 and above, neighbouring floats are 1 apart, so adding a half to 8388609 would round to
  // 8388610. The first pair catches that: 8388609 plus its amount is exactly 2147483647 and
  // passes, while one more is refused. Below that size normal rounding applies: 2.5 counts as 3
  // and 2.4 as 2, which is why 2147483645 per level fails with the one and fits with the other.
  for (const Case& c :
       {Case{8388609, 2147483647 - 8388609, ""}, Case{8388609, 2147483647 - 8388608, tooLarge},
        Case{8388610, 2147483647 - 8388610, ""}, Case{2.5, 2147483647 - 3, ""},
        Case{2.5, 2147483647 - 2, tooLarge}, Case{2.4, 2147483647 - 2, ""}}) {
    nlohmann::json j = authored_;
    j["shield"]["duration"] = c.duration;
    // With a single level the amount per level is added once, so the sum is simply duration plus
    // perLevel.
    j["shop"]["shieldMaxLevel"] = 1;
    j["shop"]["shieldDurationPerLevel"] = c.perLevel;
    EXPECT_EQ(ProblemWith(j), c.problem) << c.duration << " + " << c.perLevel;
  }
}

class OverrideLists : public TestWorld {
 protected:
  // Keeps the loaded record in config_ as the starting point that the tests copy and compare
  // against.
  void SetUp() override {
    TestWorld::SetUp();
    std::unique_ptr<GameConfig> authored = engine::Resources::Load<GameConfig>("GameConfig");
    ASSERT_TRUE(authored);
    config_ = std::move(*authored);
  }
  GameConfig config_;
};

// Fields that must change together may be given in either order: the rules are checked once,
// after every override is in.
TEST_F(OverrideLists, AreAllAppliedBeforeTheRulesAreChecked) {
  // Were the rule checked after each setting, a minimum of 5 given first could be refused against
  // the old maximum, although the pair 5 and 6 is valid.
  for (const std::vector<std::string>& settings :
       {std::vector<std::string>{"spawner.minSpawnAmount=5", "spawner.maxSpawnAmount=6"},
        std::vector<std::string>{"spawner.maxSpawnAmount=6", "spawner.minSpawnAmount=5"}}) {
    GameConfig config = config_;
    // The first setting is printed on failure because it tells which of the two orders went wrong.
    EXPECT_EQ(ApplyOverrides(settings, config).value_or("accepted"), "accepted") << settings[0];
    EXPECT_EQ(config.spawner->minSpawnAmount, 5);
    EXPECT_EQ(config.spawner->maxSpawnAmount, 6);
  }
}

// A refusal names the override it is laid to, and nothing of the list is applied.
TEST_F(OverrideLists, ARefusalNamesItsOverrideAndChangesNothing) {
  struct Case {
    std::vector<std::string> settings;
    const char* refusal;
  };
  // Blame goes first to the override of the refused field: in the first case that is the maximum,
  // although the minimum of 9 came later in the list. If that field was not set, blame goes to an
  // override the rule mentions, and the message then keeps the refused field's name. The remaining
  // cases fail on one setting alone, before any rule between fields matters.
  for (const Case& c : {
           // the field the rule refuses was set
           Case{{"spawner.maxSpawnAmount=6", "spawner.minSpawnAmount=9"},
                "spawner.maxSpawnAmount=6: must be at least spawner.minSpawnAmount (9)"},
           // it was not, but the rule names one that was
           Case{{"spawner.minSpawnAmount=9", "game.modeDuration=2"},
                "spawner.minSpawnAmount=9: spawner.maxSpawnAmount must be at least "
                "spawner.minSpawnAmount (9)"},
           Case{{"game.modeDuration=2", "game.maxComputer=2.5"},
                "game.maxComputer=2.5: must be a whole number"},
           Case{{"game.modeDuration=2", "game.nothing=1"},
                "game.nothing=1: unknown setting 'game.nothing'"},
           Case{{"game.modeDuration=2", "game.modeDuration"},
                "game.modeDuration: is not PATH=VALUE"},
       }) {
    GameConfig config = config_;
    EXPECT_EQ(ApplyOverrides(c.settings, config).value_or("accepted"), c.refusal);
    // The later cases begin with game.modeDuration=2, which is valid and would change this text if
    // it were applied on its own. Equal dumps show that it was held back with the rest.
    EXPECT_EQ(ToJson(config).dump(), ToJson(config_).dump()) << c.refusal;
  }
}

TEST(OverrideParsing, NeedsAPathBeforeTheFirstEquals) {
  EXPECT_FALSE(GameConfigOverride::Parse("game.modeDuration"));
  EXPECT_FALSE(GameConfigOverride::Parse("=2"));
  // Only the first equals sign separates path from value, so a text value may contain more of
  // them.
  auto s = GameConfigOverride::Parse("game.shareText=a=b");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->path, "game.shareText");
  EXPECT_EQ(s->value, "a=b");
}

}  // namespace
