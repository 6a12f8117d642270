/*
 * Describes the configuration as macro lists that produce no code until another file expands them.
 * NOCKOUT_GAME_CONFIG_RECORDS calls the macro it is given once per record and hands on the name of
 * that record's field list, which the caller then expands with a field macro of its own.
 * GameConfig.h goes through the records twice, first to make the nested types and then the members
 * that hold them; GameConfig.cpp does so again to copy them. A check's names, such as AtLeast or
 * kDay, need a meaning only where an expansion uses them: GameConfig.h drops the checks through
 * its variadic parameter.
 */
#pragma once
// Every field of the configuration, declared once. Per record, in declared order, one line a
// field:
//
//   FIELD(type, name, checks...)
//
// `type` and `name` make the member (zero or empty until the asset is read); the name is also the
// field's key in GameConfig.json and, after its record's name, its path on the command line
// (`--set game.modeDuration=2`). The checks are what the game's code relies on beyond the field's
// kind (GameConfigRules.h has the vocabulary); one that names another field of the same record
// takes `&Record::other`. The record (GameConfig.h), reading and writing the file, `--set` and the
// rules are all made from these lists, so a field is added, renamed or bounded here and only here.
//
// Physical quantities are bounded so that the simulation stays finite, and durations so that a
// frame still moves the clock that counts them; the bounds are the kinds in GameConfigRules.h.

#include <cstdint>

class GameConfig;

namespace config_rules {

// Words several fields share.
inline constexpr const char* kTagsWhy = "the tags tell colliders apart";
// Zero passes, since the checks with this text start at 0.f: a platform may stand still. It is
// also the speed ConCreate::modeSpeed gives for a stage that has none of its own.
inline constexpr const char* kPlatformSpeedWhy =
    "a negative speed drives the platform past its bounds";
// ConCreate starts at stage 0 and its clock adds one at a time. A negative stage number would
// never match where the code tests for equality, and would hold from the first frame where it
// tests for "at least".
inline constexpr const char* kStageWhy = "stages count from 0";
// ConCreate::OnModeChange adds one to the load and stops on equality, not on "at least". With a
// cap of 3 the load goes 1, 2, 3 and stays; a cap of 0 would never be met, and the load would keep
// growing with the stages.
inline constexpr const char* kLoadWhy = "a load starts at 1 and grows until it equals this";
// Costs, rewards and bonuses share this text. Zero is allowed, so an item may be free or a reward
// empty; a negative amount would swap paying and earning.
inline constexpr const char* kMoneyWhy = "money";
inline constexpr const char* kLengthWhy = "a length";
// A count may be 0. Where the largest int is not usable either, the field carries a further check,
// as maxSpawnAmount does.
inline constexpr const char* kCountWhy = "a count";
// Zero is a valid duration for the fields that use this text. Those that must be longer than zero,
// such as modeDuration, use Above with a reason of their own.
inline constexpr const char* kTimeWhy = "a duration";
// Shared by Shield and Ice. The field of the same name in Player has its own text, because there
// the property belongs to the health bar.
inline constexpr const char* kFadedPropertyWhy = "it names the material property that is faded";
// A fade that moves by 0 per second never arrives, so the speed must be strictly above 0, not
// merely at least 0.
inline constexpr const char* kFadeWhy = "else a fade never ends";
inline constexpr const char* kLevelWhy = "levels start at 1";
// Zero means that levels add nothing. Because no level may take anything away, the largest total
// is found at the top level, which is why checking that one level is enough to cover those below
// it.
inline constexpr const char* kPerLevelWhy = "what a level adds";
// A divisor must not be 0, so requirements start at 1 where rewards start at 0.
inline constexpr const char* kRequireWhy = "it divides the progress bar";

// The base that an item's levels add to: the whole seconds of its power-up.
std::int64_t ShieldSeconds(const GameConfig& config);
// These take the whole configuration because the base lies in another record than the Shop field
// being checked, out of reach of a `&Record::other` argument. The result is 64 bits wide, which
// leaves room to add a base and its levels before the sum is held against the 32-bit limit.
std::int64_t IceSeconds(const GameConfig& config);
// SuperArrow and ArrowRain declare their durations as int, so their bases have no fraction to
// round, unlike the float durations of Shield and Ice.
std::int64_t SuperArrowSeconds(const GameConfig& config);
std::int64_t ArrowRainSeconds(const GameConfig& config);

}  // namespace config_rules

// clang-format off

// The records of GameConfig, in declared order: RECORD(Type, member, FIELDS, HOLD). HOLD says how
// GameConfig holds the record: by value, or owned through a pointer (the spawner is the one
// reference record of the asset: a single instance, made with it).
#define NOCKOUT_GAME_CONFIG_RECORDS(RECORD)                                                        \
  RECORD(Background, background, NOCKOUT_CONFIG_BACKGROUND, NOCKOUT_CONFIG_BY_VALUE)               \
  RECORD(Tags, tag, NOCKOUT_CONFIG_TAGS, NOCKOUT_CONFIG_BY_VALUE)                                  \
  RECORD(Game, game, NOCKOUT_CONFIG_GAME, NOCKOUT_CONFIG_BY_VALUE)                                 \
  RECORD(Bow, bow, NOCKOUT_CONFIG_BOW, NOCKOUT_CONFIG_BY_VALUE)                                    \
  RECORD(Shield, shield, NOCKOUT_CONFIG_SHIELD, NOCKOUT_CONFIG_BY_VALUE)                           \
  RECORD(Player, player, NOCKOUT_CONFIG_PLAYER, NOCKOUT_CONFIG_BY_VALUE)                           \
  RECORD(Ice, ice, NOCKOUT_CONFIG_ICE, NOCKOUT_CONFIG_BY_VALUE)                                    \
  RECORD(Spawner, spawner, NOCKOUT_CONFIG_SPAWNER, NOCKOUT_CONFIG_OWNED)                           \
  RECORD(Shop, shop, NOCKOUT_CONFIG_SHOP, NOCKOUT_CONFIG_BY_VALUE)                                 \
  RECORD(Setting, setting, NOCKOUT_CONFIG_SETTING, NOCKOUT_CONFIG_BY_VALUE)                        \
  RECORD(Tenis, tenis, NOCKOUT_CONFIG_TENIS, NOCKOUT_CONFIG_BY_VALUE)                              \
  RECORD(Generade, generade, NOCKOUT_CONFIG_GENERADE, NOCKOUT_CONFIG_BY_VALUE)                     \
  RECORD(SuperArrow, superArrow, NOCKOUT_CONFIG_SUPER_ARROW, NOCKOUT_CONFIG_BY_VALUE)              \
  RECORD(ArrowRain, arrowRain, NOCKOUT_CONFIG_ARROW_RAIN, NOCKOUT_CONFIG_BY_VALUE)                 \
  RECORD(Quest, quest, NOCKOUT_CONFIG_QUEST, NOCKOUT_CONFIG_BY_VALUE)

// Materials are named shared materials and backgrounds named sprites: the asset holds the names,
// and the drawing layer resolves them.
#define NOCKOUT_CONFIG_BACKGROUND(FIELD)                                                           \
  FIELD(std::vector<std::string>, backgrounds, NotEmpty("the menu shows one of them"),             \
        EveryNameSet("it names a sprite"))

// All three pairs of tags are compared: body with ground, body with weapon, and weapon with
// ground. groundTag needs no Differs of its own, since both others name it. bodyTag's check looks
// at weaponTag, which is declared after it, so the checks need the complete record; from_json runs
// the rules only after it has read every record.
#define NOCKOUT_CONFIG_TAGS(FIELD)                                                                 \
  FIELD(std::string, groundTag, NotEmpty("it marks platforms and obstacles"))                      \
  FIELD(std::string, bodyTag, NotEmpty("it marks body parts"),                                     \
        Differs(&Record::groundTag, kTagsWhy), Differs(&Record::weaponTag, kTagsWhy))              \
  FIELD(std::string, weaponTag, NotEmpty("it marks projectiles"),                                  \
        Differs(&Record::groundTag, kTagsWhy))

// ConCreate reads the stage fields against its currentStage, and no check here ties their order.
// If the slow and medium stages are equal, the slow speed wins, because modeSpeed tests it first.
// increaseComputerStage divides the stage, so 0 is ruled out, while 1 lets each stage from 2 on
// add a fighter up to maxComputer. computerMaxWeapon caps the load in a single-player match,
// maxArrow in a two-player one. The four strings at the end have no check and may be empty, but
// their keys must still be in the file.
#define NOCKOUT_CONFIG_GAME(FIELD)                                                                 \
  FIELD(std::string, humanMaterial, NotEmpty("it names a material"))                               \
  FIELD(std::string, rightMaterial, NotEmpty("it names a material"))                               \
  FIELD(std::string, computerMaterial, NotEmpty("it names a material"))                            \
  FIELD(std::vector<engine::Color>, computerColors,                                                \
        NotEmpty("each computer fighter takes one of them"))                                       \
  FIELD(float, defaultForce, Within(kForce))                                                       \
  FIELD(float, groundSlowSpeed, Within(AtLeast(0.f, kPlatformSpeedWhy), kSpeed))                   \
  FIELD(float, groundNormalSpeed, Within(AtLeast(0.f, kPlatformSpeedWhy), kSpeed))                 \
  FIELD(float, groundFastSpeed, Within(AtLeast(0.f, kPlatformSpeedWhy), kSpeed))                   \
  FIELD(float, modeDuration, Within(Above(0.f, "else a new stage starts every frame"), kDay))      \
  FIELD(float, gameDuration, Within(Above(0.f, "the length of a two-player match"), kDay))         \
  FIELD(int, slowSpeedStage, AtLeast(0, kStageWhy))                                                \
  FIELD(int, mediumSpeedStage, AtLeast(0, kStageWhy))                                              \
  FIELD(int, fastSpeedStage, AtLeast(0, kStageWhy))                                                \
  FIELD(int, obstacleTopSpawnAt, AtLeast(0, kStageWhy))                                            \
  FIELD(int, obstacleBottomSpawnAt, AtLeast(0, kStageWhy))                                         \
  FIELD(int, reviveDuration, Within(AtLeast(0, "seconds of a count-down"), kDay))                  \
  FIELD(int, maxArrow, AtLeast(1, kLoadWhy))                                                       \
  FIELD(int, computerMaxWeapon, AtLeast(1, kLoadWhy))                                              \
  FIELD(int, maxComputer,                                                                          \
        Within(AtLeast(1, "a match starts with one computer fighter"), kFightersAtOnce))           \
  FIELD(int, bountyPerKilled, AtLeast(0, kMoneyWhy))                                               \
  FIELD(int, reviveCost, AtLeast(0, kMoneyWhy))                                                    \
  FIELD(int, increaseWeaponStage, AtLeast(0, kStageWhy))                                           \
  FIELD(int, increaseComputerStage, AtLeast(1, "it divides the stage"))                            \
  FIELD(int, computerTenisStage, AtLeast(0, kStageWhy))                                            \
  FIELD(int, computerGeneradeStage, AtLeast(0, kStageWhy))                                         \
  FIELD(int, smallCoinBonus, AtLeast(0, kMoneyWhy))                                                \
  FIELD(int, normalCoinBonus, AtLeast(0, kMoneyWhy))                                               \
  FIELD(int, largeCoinBonus, AtLeast(0, kMoneyWhy))                                                \
  FIELD(int, videoRewardBonus, AtLeast(0, kMoneyWhy))                                              \
  FIELD(std::string, shareText)                                                                    \
  FIELD(std::string, shareSubject)                                                                 \
  FIELD(std::string, rateLink)                                                                     \
  FIELD(std::string, emptyScore)

// The three launcher kinds have the same five fields; only the first and the last are named
// apart. The cap may be negative: no projectile is loaded then.
#define NOCKOUT_CONFIG_LAUNCHER(FIELD, cap, reuse)                                                 \
  FIELD(int, cap)                                                                                  \
  FIELD(float, minDrag, Within(AtLeast(0.f, kLengthWhy), kLength))                                 \
  FIELD(float, maxStretch, Within(AtLeast(0.f, kLengthWhy), kLength))                              \
  FIELD(float, stretchPower, Within(AtLeast(0.f, "power per unit of drag"), kFactor))              \
  FIELD(int, reuse, AtLeast(0, kCountWhy))

// The two names passed in become members, here bow.maxArrow and bow.arrowReuse. game.maxArrow is a
// different field: it caps numberOfWeapons in ConCreate for two-player matches.
#define NOCKOUT_CONFIG_BOW(FIELD) NOCKOUT_CONFIG_LAUNCHER(FIELD, maxArrow, arrowReuse)
// Expands to maxTenis, minDrag, maxStretch, stretchPower and tenisReuse, in that order, which is
// also the order in which ToJson writes them. The three middle names are the same in each launcher
// record, so only the record's name tells their paths apart, as in tenis.minDrag and bow.minDrag.
#define NOCKOUT_CONFIG_TENIS(FIELD) NOCKOUT_CONFIG_LAUNCHER(FIELD, maxTenis, tenisReuse)
// A bound changed in NOCKOUT_CONFIG_LAUNCHER changes for the bow and the tennis launcher too. A
// field meant for this kind alone has to be added after the shared list, in this macro.
#define NOCKOUT_CONFIG_GENERADE(FIELD) NOCKOUT_CONFIG_LAUNCHER(FIELD, maxBottle, generadeReuse)

// Shield and ice times are rounded to whole seconds and waited out by the frame routines, whose
// clock is not a float: they are bounded by the rounding only.
#define NOCKOUT_CONFIG_SHIELD(FIELD)                                                               \
  FIELD(std::string, fillProperties, NotEmpty(kFadedPropertyWhy))                                  \
  FIELD(float, fillSpeed, Above(0.f, kFadeWhy))                                                    \
  FIELD(float, duration, AtLeast(0.f, kTimeWhy), WholeSeconds())                                   \
  FIELD(float, reflection, Within(kFactor))

#define NOCKOUT_CONFIG_PLAYER(FIELD)                                                               \
  FIELD(std::string, fillProperties, NotEmpty("it names the health bar's fill property"))          \
  FIELD(float, autoAttackDuration, Within(Above(0.f, "it divides the frame time"), kDay))          \
  FIELD(float, autoAttackCooldown, Within(AtLeast(0.f, kTimeWhy), kDay))                           \
  FIELD(float, attackCooldown, Within(AtLeast(0.f, kTimeWhy), kDay))                               \
  FIELD(float, groupDisableDelay, Within(AtLeast(0.f, kTimeWhy), kDay))                            \
  FIELD(float, groundDisableDelay, Within(AtLeast(0.f, kTimeWhy), kDay))

// The same fields and bounds as Shield, without the reflection. The duration is also the base that
// IceSeconds gives to the Shop's check of iceDurationPerLevel, so a longer one leaves less room
// for what the levels add.
#define NOCKOUT_CONFIG_ICE(FIELD)                                                                  \
  FIELD(std::string, fillProperties, NotEmpty(kFadedPropertyWhy))                                  \
  FIELD(float, fillSpeed, Above(0.f, kFadeWhy))                                                    \
  FIELD(float, duration, AtLeast(0.f, kTimeWhy), WholeSeconds())

// A wave's size is drawn from minSpawnAmount up to, but not including, maxSpawnAmount + 1: with 1
// and 3 it is drawn below 4, so it is 1, 2 or 3. That added one is why the largest int is refused,
// since adding to it would overflow. Equal amounts give waves of one fixed size, and 0 for both
// gives empty waves. The order of the two is checked on the maximum only, so raising the minimum
// alone can make the maximum's check fail.
#define NOCKOUT_CONFIG_SPAWNER(FIELD)                                                              \
  FIELD(float, spawnRate, Within(Above(0.f, "else a wave starts every frame"), kDay))              \
  FIELD(float, spawnDelay, Within(AtLeast(0.f, kTimeWhy), kDay))                                   \
  FIELD(int, minSpawnAmount, AtLeast(0, kCountWhy))                                                \
  FIELD(int, maxSpawnAmount, NotBelow(&Record::minSpawnAmount),                                    \
        Below(2147483647, "a wave is drawn below one more"))

// Item levels start at 1. What an item gives at its top level (on top of its base) and what it
// costs there must fit a 32-bit whole number.
#define NOCKOUT_CONFIG_SHOP(FIELD)                                                                 \
  FIELD(std::string, efficiencyPredicate,                                                          \
        NotEmpty("it is the placeholder replaced in a text"))                                      \
  FIELD(float, startShopDelay, Within(AtLeast(0.f, kTimeWhy), kDay))                               \
  FIELD(int, healthPrice, AtLeast(0, kMoneyWhy))                                                   \
  FIELD(int, arrowPrice, AtLeast(0, kMoneyWhy))                                                    \
  FIELD(int, shieldPrice, AtLeast(0, kMoneyWhy))                                                   \
  FIELD(int, icePrice, AtLeast(0, kMoneyWhy))                                                      \
  FIELD(int, superArrowPrice, AtLeast(0, kMoneyWhy))                                               \
  FIELD(int, arrowRainPrice, AtLeast(0, kMoneyWhy))                                                \
  FIELD(int, arrowMaxLevel, AtLeast(1, kLevelWhy))                                                 \
  FIELD(int, arrowPerLevel, AtLeast(0, kPerLevelWhy), FitsAtTopLevel(&Record::arrowMaxLevel))      \
  FIELD(int, shieldMaxLevel, AtLeast(1, kLevelWhy))                                                \
  FIELD(int, shieldDurationPerLevel, AtLeast(0, kPerLevelWhy),                                     \
        FitsAtTopLevel(&Record::shieldMaxLevel, ShieldSeconds))                                    \
  FIELD(int, iceMaxLevel, AtLeast(1, kLevelWhy))                                                   \
  FIELD(int, iceDurationPerLevel, AtLeast(0, kPerLevelWhy),                                        \
        FitsAtTopLevel(&Record::iceMaxLevel, IceSeconds))                                          \
  FIELD(int, arrowCostPerLevel, AtLeast(0, kMoneyWhy), FitsAtTopLevel(&Record::arrowMaxLevel))     \
  FIELD(int, shieldCostPerLevel, AtLeast(0, kMoneyWhy),                                            \
        FitsAtTopLevel(&Record::shieldMaxLevel))                                                   \
  FIELD(int, iceCostPerLevel, AtLeast(0, kMoneyWhy), FitsAtTopLevel(&Record::iceMaxLevel))         \
  FIELD(int, superArrowMaxLevel, AtLeast(1, kLevelWhy))                                            \
  FIELD(int, superArrowDurationPerLevel, AtLeast(0, kPerLevelWhy),                                 \
        FitsAtTopLevel(&Record::superArrowMaxLevel, SuperArrowSeconds))                            \
  FIELD(int, superArrowCostPerLevel, AtLeast(0, kMoneyWhy),                                        \
        FitsAtTopLevel(&Record::superArrowMaxLevel))                                               \
  FIELD(int, arrowRainMaxLevel, AtLeast(1, kLevelWhy))                                             \
  FIELD(int, arrowRainDurationPerLevel, AtLeast(0, kPerLevelWhy),                                  \
        FitsAtTopLevel(&Record::arrowRainMaxLevel, ArrowRainSeconds))                              \
  FIELD(int, arrowRainCostPerLevel, AtLeast(0, kMoneyWhy),                                         \
        FitsAtTopLevel(&Record::arrowRainMaxLevel))

// No field here has a check, so empty strings pass. Each key must still be present, because
// from_json reads records strictly and nothing in code fills in a missing one.
#define NOCKOUT_CONFIG_SETTING(FIELD)                                                              \
  FIELD(std::string, noFlip)                                                                       \
  FIELD(std::string, flip)                                                                         \
  FIELD(std::string, enableAudio)                                                                  \
  FIELD(std::string, disableAudio)

// The two turn rates may be equal, which leaves a single rate, but the maximum may not be below
// the minimum. The duration is the base for the Shop's superArrowDurationPerLevel, so these two
// records have to be considered together when either value grows. A moveSpeed of 0 is accepted.
#define NOCKOUT_CONFIG_SUPER_ARROW(FIELD)                                                          \
  FIELD(int, duration, Within(AtLeast(0, kTimeWhy), kDay))                                         \
  FIELD(float, seargTime, Within(AtLeast(0.f, kTimeWhy), kDay))                                    \
  FIELD(float, minAngularRotation, Within(AtLeast(0.f, "a turn rate"), kTurnRate))                 \
  FIELD(float, maxAngularRotation, NotBelow(&Record::minAngularRotation),                          \
        Within(AtLeast(0.f, "a turn rate"), kTurnRate))                                            \
  FIELD(float, moveSpeed, Within(AtLeast(0.f, "a speed"), kSpeed))

// A frequency or delay of 0 is accepted, and frequency has no upper bound besides that of an int.
// The duration feeds ArrowRainSeconds and with it the Shop's check of arrowRainDurationPerLevel,
// so it is limited by that sum as well as by its own bound.
#define NOCKOUT_CONFIG_ARROW_RAIN(FIELD)                                                           \
  FIELD(int, duration, Within(AtLeast(0, kTimeWhy), kDay))                                         \
  FIELD(int, frequency, AtLeast(0, kCountWhy))                                                     \
  FIELD(float, delay, Within(AtLeast(0.f, kTimeWhy), kDay))

// Each quest is a pair: what it requires and what it pays. The requirement divides the progress,
// so 3 done of 12 required fills a quarter of the bar, and 1 is the smallest value that works. A
// reward may be 0. amountPattern is searched for in a title and must not be empty, or it would
// mark no place for the amount; the other three texts are free to be empty.
#define NOCKOUT_CONFIG_QUEST(FIELD)                                                                \
  FIELD(int, killedRequire, AtLeast(1, kRequireWhy))                                               \
  FIELD(int, killedReward, AtLeast(0, kMoneyWhy))                                                  \
  FIELD(int, powerUpPickedRequire, AtLeast(1, kRequireWhy))                                        \
  FIELD(int, powerUpPickedReward, AtLeast(0, kMoneyWhy))                                           \
  FIELD(int, headshotRequire, AtLeast(1, kRequireWhy))                                             \
  FIELD(int, headshotReward, AtLeast(0, kMoneyWhy))                                                \
  FIELD(int, twoPlayerRequire, AtLeast(1, kRequireWhy))                                            \
  FIELD(int, twoPlayerReward, AtLeast(0, kMoneyWhy))                                               \
  FIELD(int, usedItemRequire, AtLeast(1, kRequireWhy))                                             \
  FIELD(int, usedItemReward, AtLeast(0, kMoneyWhy))                                                \
  FIELD(int, newBestScoreRequire, AtLeast(1, kRequireWhy))                                         \
  FIELD(int, newBestScoreReward, AtLeast(0, kMoneyWhy))                                            \
  FIELD(std::string, progessSpacing)                                                               \
  FIELD(std::string, amountPattern, NotEmpty("it is the placeholder replaced in a title"))         \
  FIELD(std::string, rewardText)                                                                   \
  FIELD(std::string, rewardedText)

// clang-format on
