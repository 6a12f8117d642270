// Sound effects by name and the two sources the initiator makes.

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/World.h"
#include "engine/scene/SceneRegistry.h"
#include "services/VoAudio.h"
#include "services/VoAudioInitiator.h"

using namespace testing_support;

namespace {

// The tests tell clips apart by pointer and not by name, so two clips that share a name still
// count as different ones.
engine::AudioClipPtr Clip(const std::string& name) {
  return engine::AudioClip::Create(name, 1000, std::vector<std::int16_t>(200, 500));
}

// No initiator is made in SetUp: each test calls Start itself, which leaves room for the test of a
// play that comes too early.
class Audio : public TestWorld {
 protected:
  void Start() { Make("audio").AddComponent<VoAudioInitiator>(); }
  engine::SilentAudioBackend& silent() {
    return *world().Get<engine::AudioSystem>().silentBackend();
  }
  // The clips the effects source started, oldest first.
  std::vector<engine::AudioClipPtr> EffectsPlayed() {
    std::vector<engine::AudioClipPtr> clips;
    // The backend's history holds the music as well. Music loops and effects do not, so the loop
    // flag keeps the music out of the list.
    for (const auto& played : silent().history())
      if (!played.settings.loop) clips.push_back(played.clip);
    return clips;
  }
};

TEST_F(Audio, TheInitiatorLogsOnceAndMakesBothSourcesThatSurviveLoads) {
  engine::SceneRegistry::Register("Next", [] {});
  Start();
  Make("audio again").AddComponent<VoAudioInitiator>();
  // The whole Info log is compared, so a second line from the second initiator would fail here.
  EXPECT_EQ(log_.texts(engine::LogLevel::Info),
            std::vector<std::string>{"<color=#0000ffff>VoAudio Initialized</color>"});

  engine::AudioSource* effects = VoAudio::source();
  engine::AudioSource* music = VoAudio::backgroundMusic();
  ASSERT_NE(effects, nullptr);
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(effects->gameObject().name(), "VoAudio");
  // The music starts by itself and loops, as its template says.
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop());
  ASSERT_NE(music->clip(), nullptr);
  EXPECT_EQ(music->clip()->name(), "music");
  EXPECT_FALSE(music->clip()->synthesised()) << "nobody hears the music of a headless run";

  ASSERT_TRUE(world().LoadSceneNow("Next"));
  Step();
  // The pointers are the ones taken before the load, so equality shows that the same sources lived
  // on and were not made anew.
  EXPECT_EQ(VoAudio::source(), effects);
  EXPECT_EQ(VoAudio::backgroundMusic(), music);
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(Audio, EveryEffectOfTheShippedAssetPlaysItsClipAsOverlappingOneShots) {
  Start();
  for (VoAudioList sound :
       {VoAudioList::bounty, VoAudioList::hit, VoAudioList::death, VoAudioList::powerup})
    VoAudio::Play(sound);
  std::vector<std::string> names;
  for (const auto& clip : EffectsPlayed()) names.push_back(clip->name());
  EXPECT_EQ(names, (std::vector<std::string>{"bounty", "hit", "death", "powerup"}));
  // The four effects start with no frame between them. Two sounding together are enough to show
  // that a new effect does not cut off the one before.
  EXPECT_GE(VoAudio::source()->playingCount(), 2);
}

TEST_F(Audio, PlayTakesTheFirstClipWhoseNameMatchesExactly) {
  const engine::AudioClipPtr first = Clip("hit"), second = Clip("hit"), upper = Clip("Hit");
  struct Case {
    const char* what;
    std::vector<engine::AudioClipPtr> list;
    VoAudioList play;
    engine::AudioClipPtr expected;  // null: nothing plays
  };
  const Case cases[] = {
      {"two clips named hit: the first", {upper, first, second}, VoAudioList::hit, first},
      {"case matters", {upper}, VoAudioList::hit, nullptr},
      {"empty list", {}, VoAudioList::hit, nullptr},
      {"no clip of that name", {first, Clip("death")}, VoAudioList::powerup, nullptr},
      {"a missing clip is skipped", {nullptr, second}, VoAudioList::hit, second},
  };
  Start();
  for (const Case& c : cases) {
    // The list is swapped on the living instance, so each case relies on Play reading it at the
    // time of the call.
    VoAudio::instance()->audioList = c.list;
    // The history and the start count grow across the cases and include the music, so each case
    // compares with the count just before its own play.
    const size_t before = silent().startCount();
    VoAudio::Play(c.play);
    auto played = EffectsPlayed();
    if (c.expected) {
      // This must hold before back() is read: without a new start, back() would be an earlier
      // case's clip, or be called on an empty list.
      ASSERT_EQ(silent().startCount(), before + 1) << c.what;
      EXPECT_EQ(played.back(), c.expected) << c.what;
    } else {
      EXPECT_EQ(silent().startCount(), before) << c.what;
    }
  }
}

TEST_F(Audio, AnEmptyListMakesEveryEffectSilent) {
  Start();
  VoAudio::instance()->audioList.clear();
  // Counted after Start, so that a start of the music is not taken for an effect.
  const size_t before = silent().startCount();
  for (VoAudioList sound :
       {VoAudioList::bounty, VoAudioList::hit, VoAudioList::death, VoAudioList::powerup})
    VoAudio::Play(sound);
  EXPECT_EQ(silent().startCount(), before);
  // A name without a clip is a normal case and not worth a warning, unlike a play before the
  // initiator.
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(Audio, PlayBeforeTheInitiatorWarnsAndPlaysNothing) {
  VoAudio::Play(VoAudioList::hit);
  EXPECT_EQ(silent().startCount(), 0u);
  EXPECT_TRUE(log_.Contains("before the VoAudioInitiator"));
}

TEST_F(Audio, MutingTheSourcesSilencesEffectsAndMusic) {
  Start();
  VoAudio::source()->setMute(true);
  VoAudio::backgroundMusic()->setMute(true);
  VoAudio::Play(VoAudioList::hit);
  EXPECT_EQ(VoAudio::backgroundMusic()->audibleVolume(), 0.f);
  // A muted effect is still started and recorded, with gain 0. It is the latest start, hence
  // back().
  EXPECT_EQ(silent().history().back().settings.gain, 0.f);
}

}  // namespace
