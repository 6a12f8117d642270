/*
 * Drives AudioSource components frame by frame in a headless world and reads the outcome from the
 * silent backend. A source's own clip is started by Play and followed through voice(), while
 * one-shots get voices of their own that are found through the backend's history. A frame is 1/60
 * s, so the tests turn clip lengths into frame counts. Muting, pausing, stopping and disabling are
 * each checked for what happens to the voices already running as well as to new ones.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "TestWorld.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioClips;
using engine::AudioSource;
using engine::AudioSystem;
using engine::SilentAudioBackend;

// A clip of `seconds` of a quiet square wave.
AudioClipPtr Beep(const std::string& name, float seconds) {
  // At 1000 samples a second, 0.1 s gives 100 samples.
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 1000));
  // The sign flips after every 5 samples, so a full wave takes 10 samples, which is 100 Hz.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 5) % 2 ? 1000 : -1000;
  return AudioClip::Create(name, 1000, std::move(samples));
}

class AudioSourceTest : public testing_support::TestWorld {
 protected:
  AudioSource& MakeSource(const std::string& name = "speaker") {
    return Make(name).AddComponent<AudioSource>();
  }
  SilentAudioBackend& silent() {
    SilentAudioBackend* backend = world().Get<AudioSystem>().silentBackend();
    EXPECT_NE(backend, nullptr) << "headless worlds play through the silent backend";
    return *backend;
  }
};

TEST_F(AudioSourceTest, OneShotsOverlapAndEndAfterTheirClip) {
  AudioSource& source = MakeSource();
  AudioClipPtr hit = AudioClips::Find("hit");
  AudioClipPtr bounty = AudioClips::Find("bounty");
  source.PlayOneShot(hit);
  source.PlayOneShot(bounty, 0.5f);

  EXPECT_EQ(silent().historyNames(), (std::vector<std::string>{"hit", "bounty"}));
  // History runs from the oldest start to the newest, so entry 1 is the bounty.
  EXPECT_FLOAT_EQ(silent().history()[1].settings.scale, 0.5f);
  EXPECT_FALSE(silent().history()[0].settings.loop);
  EXPECT_EQ(source.playingCount(), 2);
  EXPECT_FALSE(source.isPlaying()) << "one-shots are not the source's own clip";

  // The shorter hit ends first, the bounty a little later.
  ASSERT_LT(hit->length(), bounty->length());
  // The cast drops a part frame, and the 2 extra frames carry the clock past the end. A hit of
  // 0.25 s would give 15 + 2 = 17 frames. The comparison above also keeps the second frame count
  // from turning negative.
  Step(static_cast<int>(hit->length() * 60) + 2);
  EXPECT_EQ(source.playingCount(), 1);
  Step(static_cast<int>((bounty->length() - hit->length()) * 60) + 2);
  EXPECT_EQ(source.playingCount(), 0);
}

TEST_F(AudioSourceTest, OnlyALoopingClipOutlivesItsLength) {
  struct Case {
    bool loop;
    bool playingAfterTenLengths;
  };
  // Both passes share one world, and the looping source of the first is still playing during the
  // second. The checks therefore use the new source and the newest history entry.
  for (Case c : {Case{true, true}, Case{false, false}}) {
    AudioSource& source = MakeSource();
    source.setClip(Beep("beep", 0.1f));
    source.setLoop(c.loop);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(silent().history().back().settings.loop, c.loop);
    // 60 frames are one second, ten times the 0.1 s clip.
    Step(60);
    EXPECT_EQ(source.isPlaying(), c.playingAfterTenLengths) << "loop " << c.loop;
    // A looping voice wraps round, so its position stays within the clip however long it has
    // played. The tiny margin allows for rounding.
    EXPECT_LT(silent().PositionOf(source.voice()), 0.1 + 1e-6);
  }
}

// Behind a paused application (a full-screen ad in front of the game) a sound waits where it
// got to, and plays on once the game resumes.
TEST_F(AudioSourceTest, ASoundWaitsWhileTheApplicationIsPaused) {
  AudioSource& source = MakeSource();
  source.setClip(Beep("beep", 1.f));
  source.Play();
  Step(6);
  const double at = silent().PositionOf(source.voice());
  ASSERT_GT(at, 0.0);
  world().PostApplicationPause(true, engine::World::PauseSource::Overlay);
  // Two seconds is longer than the whole 1 s beep, so a sound that kept running behind the pause
  // would have ended by now.
  Step(120);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_DOUBLE_EQ(silent().PositionOf(source.voice()), at);
  world().PostApplicationPause(false, engine::World::PauseSource::Overlay);
  Step(6);
  // 6 frames add 0.1 s. The tolerance is far below one frame (about 0.017 s), so the pause may
  // neither swallow nor add a frame.
  EXPECT_NEAR(silent().PositionOf(source.voice()), at + 0.1, 1e-3);
}

TEST_F(AudioSourceTest, PlayRestartsTheClipInsteadOfLayeringIt) {
  AudioSource& source = MakeSource();
  source.setClip(AudioClips::Find("music"));
  source.setLoop(true);
  source.Play();
  Step(30);
  source.Play();
  EXPECT_EQ(source.playingCount(), 1);
  // No frame has run since the second Play, so the new voice must stand exactly at the start.
  EXPECT_DOUBLE_EQ(silent().PositionOf(source.voice()), 0.0);
}

TEST_F(AudioSourceTest, MuteSilencesEverySoundAndUnmuteResumesThem) {
  AudioSource& music = MakeSource("music");
  music.setClip(AudioClips::Find("music"));
  music.setLoop(true);
  music.setVolume(0.5f);
  music.Play();
  music.PlayOneShot(AudioClips::Find("death"));
  // voice() follows the source's own clip, so the one-shot's id is taken from the history. This
  // has to happen before another sound starts and becomes the newest entry.
  const engine::VoiceId oneShot = silent().history().back().voice;

  music.setMute(true);
  // Half a second passes in silence, which the position check at the end relies on.
  Step(30);
  EXPECT_TRUE(music.isPlaying()) << "a muted source keeps playing";
  EXPECT_EQ(music.audibleVolume(), 0.f);
  EXPECT_EQ(silent().VolumeOf(oneShot), 0.f);
  music.PlayOneShot(AudioClips::Find("hit"));
  EXPECT_EQ(silent().VolumeOf(silent().history().back().voice), 0.f)
      << "a one-shot on a muted source is silent from its start";

  music.setMute(false);
  EXPECT_FLOAT_EQ(music.audibleVolume(), 0.5f);
  // The source's volume of 0.5 times the default one-shot scale of 1 gives 0.5, so unmuting also
  // restores voices other than the source's own.
  EXPECT_FLOAT_EQ(silent().VolumeOf(oneShot), 0.5f);
  EXPECT_GT(silent().PositionOf(music.voice()), 0.4) << "it resumes where it got to";
}

TEST_F(AudioSourceTest, MutingOneSourceLeavesTheOthersAlone) {
  AudioSource& effects = MakeSource("effects");
  AudioSource& music = MakeSource("music");
  music.setClip(AudioClips::Find("music"));
  music.setLoop(true);
  music.Play();
  // The muted source has nothing playing; the check is that its mute does not reach the voice of
  // another source.
  effects.setMute(true);
  EXPECT_FLOAT_EQ(music.audibleVolume(), 1.f);
}

TEST_F(AudioSourceTest, StoppingOrSwitchingOffEndsEverySound) {
  AudioSource& source = MakeSource();
  source.setClip(AudioClips::Find("music"));
  source.setLoop(true);
  source.Play();
  source.PlayOneShot(AudioClips::Find("powerup"));
  source.Stop();
  EXPECT_EQ(source.playingCount(), 0);

  // A stopped source can play again, which sets up the same two sounds for the second way of
  // ending them, switching off the object.
  source.Play();
  source.PlayOneShot(AudioClips::Find("powerup"));
  source.gameObject().SetActive(false);
  EXPECT_EQ(source.playingCount(), 0);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ASwitchedOffSourceRefusesToPlayAndSaysSo) {
  AudioSource& source = MakeSource("shelf");
  // Only the component is disabled; its object stays active. The refusal happens before the
  // backend is asked, so no start is counted.
  source.setEnabled(false);
  source.PlayOneShot(AudioClips::Find("hit"));
  EXPECT_EQ(silent().startCount(), 0u);
  EXPECT_TRUE(log_.Contains("disabled audio source of \"shelf\""));
}

TEST_F(AudioSourceTest, AuthoredSourceWithPlayOnAwakeStartsLoopingWhenEnabled) {
  auto settings = nlohmann::json::parse(R"({"clip": "music", "loop": true, "playOnAwake": true,
                                            "volume": 0.8})")
                      .get<engine::AudioSourceSettings>();
  engine::GameObject& object = Make("bgm");
  // The object is switched off before the source is added, so playOnAwake has to wait. The sound
  // starts when the object becomes active, not when the component is created.
  object.SetActive(false);
  AudioSource& bgm = object.AddComponent<AudioSource>(settings);
  EXPECT_EQ(silent().startCount(), 0u);
  object.SetActive(true);
  ASSERT_TRUE(bgm.isPlaying());
  EXPECT_EQ(silent().history().back().clip->name(), "music");
  EXPECT_TRUE(silent().history().back().settings.loop);
  EXPECT_FLOAT_EQ(bgm.audibleVolume(), 0.8f);
}

TEST_F(AudioSourceTest, AnUnknownClipNameIsAMalformedValueThatNamesTheKnownOnes) {
  try {
    nlohmann::json::parse(R"({"clip": "Hit"})").get<engine::AudioSourceSettings>();
    FAIL() << "expected an error";
  } catch (const std::exception& e) {
    // The known names are listed in the order they were added. Sorted by name, death would come
    // before hit.
    EXPECT_NE(std::string(e.what()).find("no audio clip named \"Hit\" (known: bounty, hit"),
              std::string::npos)
        << e.what();
  }
  // The way back to JSON writes a clip as its bare name, the same form the settings are read from.
  EXPECT_EQ(nlohmann::json(AudioClips::Find("death")), nlohmann::json("death"));
}

TEST_F(AudioSourceTest, SteadyPlayDoesNotAllocate) {
  AudioSource& effects = MakeSource("effects");
  AudioSource& music = MakeSource("music");
  music.setClip(AudioClips::Find("music"));
  music.setLoop(true);
  music.Play();
  // The clip is looked up once out here, which keeps the lookup out of the measured loop.
  const AudioClipPtr hit = AudioClips::Find("hit");
  // Two frames let the first-time work of starting up finish before counting begins.
  Step(2);
  testing_support::AllocationCounter counter;
  for (int frame = 0; frame < 600; ++frame) {
    // Over 600 frames this asks for 86 one-shots (frames 0, 7, up to 595), and the line below
    // flips the mute 6 times.
    if (frame % 7 == 0) effects.PlayOneShot(hit);
    if (frame % 100 == 0) music.setMute(!music.mute());
    Step();
  }
  EXPECT_EQ(counter.count(), 0u);
  // Guards against a hollow pass: without enough starts, the absence of allocations would prove
  // little.
  EXPECT_GT(silent().startCount(), SilentAudioBackend::kHistory / 2);
}

}  // namespace
