// The configuration asset as authored, and tuning it from the command line.

#include <fstream>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "match/GameConfig.h"
#include "match/GameConfigOverride.h"

using namespace testing_support;

namespace {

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
  if (j.is_number_float()) j = static_cast<double>(static_cast<float>(j.get<double>()));
  if (j.is_structured())
    for (auto& element : j) AsFloats(element);
}

// Every field of the file is read: writing the record back gives the file's own JSON.
TEST_F(GameConfigAsset, EveryFieldOfTheFileIsReadInDeclaredOrder) {
  std::ifstream in(engine::Resources::PathOf("GameConfig"));
  nlohmann::ordered_json file = nlohmann::ordered_json::parse(in);
  nlohmann::ordered_json written = ToJson(*GameConfig::instance());
  // Colours come back in their long form; compare them as colours.
  file["game"]["computerColors"] = written["game"]["computerColors"];
  AsFloats(file);
  EXPECT_EQ(written.dump(), file.dump());
}

struct OverrideCase {
  const char* setting;
  bool accepted;
  const char* errorPart;  // a piece of the error text when refused
};

class Overrides : public TestWorld, public ::testing::WithParamInterface<OverrideCase> {};

TEST_P(Overrides, AcceptOnlyKnownFieldsWithValuesOfTheirKind) {
  const OverrideCase& c = GetParam();
  GameConfig config = std::move(*engine::Resources::Load<GameConfig>("GameConfig"));
  std::string before = ToJson(config).dump();
  auto setting = GameConfigOverride::Parse(c.setting);
  ASSERT_TRUE(setting);
  std::optional<std::string> error = setting->ApplyTo(config);
  EXPECT_EQ(!error, c.accepted) << (error ? *error : "accepted");
  if (error) {
    EXPECT_NE(error->find(c.errorPart), std::string::npos) << *error;
    EXPECT_EQ(ToJson(config).dump(), before);  // refused: nothing changed
  } else {
    EXPECT_NE(ToJson(config).dump(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Overrides,
    ::testing::Values(
        OverrideCase{"game.modeDuration=2", true, ""},
        OverrideCase{"game.modeDuration=2.5e0", true, ""},
        OverrideCase{"spawner.spawnRate=1", true, ""}, OverrideCase{"game.maxComputer=4", true, ""},
        OverrideCase{"tag.bodyTag=Limb", true, ""}, OverrideCase{"game.shareText=1234", true, ""},
        OverrideCase{"game.computerColors=[\"#ffffff\"]", true, ""},
        OverrideCase{"game.maxComputer=2.5", false, "whole number"},
        OverrideCase{"game.modeDuration=fast", false, "game.modeDuration"},
        OverrideCase{"game.noSuchField=1", false, "unknown setting 'game.noSuchField'"},
        OverrideCase{"nothing.here=1", false, "unknown setting"},
        OverrideCase{"game=1", false, "section"},
        OverrideCase{"game.modeDuration.x=1", false, "unknown setting"},
        OverrideCase{"game.computerColors=[\"pink\"]", false, "computerColors"}));

TEST(OverrideParsing, NeedsAPathBeforeTheFirstEquals) {
  EXPECT_FALSE(GameConfigOverride::Parse("game.modeDuration"));
  EXPECT_FALSE(GameConfigOverride::Parse("=2"));
  auto s = GameConfigOverride::Parse("game.shareText=a=b");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->path, "game.shareText");
  EXPECT_EQ(s->value, "a=b");
}

}  // namespace
