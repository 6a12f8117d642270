/*
 * Covers the two audio backends, first the silent one alone and then the one a world picks through
 * its AudioSystem. Headless worlds get the silent backend, which keeps time and a history without
 * any device, while the others try SDL_mixer and fall back to silence when no device opens. The
 * device tests therefore set SDL_AUDIODRIVER and leave headless mode before they touch the audio
 * system. Clips are shared through AudioClips and remember whether their samples were made, which
 * shows whether a backend really needed the sound.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL_mixer.h>

#include "TestWorld.h"
#include "engine/app/Application.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"

namespace {

using engine::AudioBackend;
using engine::AudioClips;
using engine::AudioSystem;
using engine::SilentAudioBackend;
using engine::VoiceSettings;

TEST(SilentAudioBackend, AnOldVoiceIdNeverReachesALaterSoundOnTheSameVoice) {
  SilentAudioBackend backend;
  const engine::AudioClipPtr hit = AudioClips::Find("hit");
  const engine::VoiceId first = backend.Start(hit, VoiceSettings{1});
  // Running 0.01 s past the clip's end finishes the first sound and frees its voice for the next
  // Start.
  backend.Advance(hit->length() + 0.01f);
  const engine::VoiceId second = backend.Start(hit, VoiceSettings{2});
  ASSERT_NE(first, second);
  // The id is stale by now. If ids were bare voice numbers, this call would cut off the second
  // sound.
  backend.Stop(first);
  EXPECT_FALSE(backend.IsPlaying(first));
  EXPECT_TRUE(backend.IsPlaying(second));
}

TEST(SilentAudioBackend, WhenEveryVoiceIsBusyANewSoundIsDropped) {
  SilentAudioBackend backend;
  const engine::AudioClipPtr music = AudioClips::Find("music");
  // Time is not advanced here, so no voice can end and the next Start finds none free.
  for (int i = 0; i < AudioBackend::kVoices; ++i)
    ASSERT_NE(backend.Start(music, VoiceSettings{1}), engine::kNoVoice);
  EXPECT_EQ(backend.Start(music, VoiceSettings{1}), engine::kNoVoice);
  // PlayingCount is asked for the 1 given in VoiceSettings. A full count shows that the extra
  // sound pushed out none of the running ones.
  EXPECT_EQ(backend.PlayingCount(1), AudioBackend::kVoices);
}

// The game's clips whose samples have been made so far.
std::vector<std::string> SynthesisedClips() {
  // Looks only at the flag and the name, because asking a clip for its samples would itself make
  // them.
  std::vector<std::string> names;
  for (const engine::AudioClipPtr& clip : AudioClips::All())
    if (clip->synthesised()) names.push_back(clip->name());
  return names;
}

class AudioDeviceTest : public testing_support::TestWorld {
 protected:
  // Counts the log lines that contain `fragment`.
  size_t LinesWith(const std::string& fragment) const {
    size_t n = 0;
    // The match is case-sensitive and counts a line once, however often the fragment occurs in it.
    for (const engine::LogLine& line : log_.lines())
      if (line.text.find(fragment) != std::string::npos) ++n;
    return n;
  }
};

TEST_F(AudioDeviceTest, HeadlessRunsAreSilentWithoutAWord) {
  Make().AddComponent<engine::AudioSource>().PlayOneShot(AudioClips::Find("hit"));
  EXPECT_NE(world().Get<AudioSystem>().silentBackend(), nullptr);
  EXPECT_EQ(LinesWith("audio"), 0u);
}

TEST_F(AudioDeviceTest, SoundNobodyHearsIsNeverSynthesised) {
  engine::AudioSource& music = Make("music").AddComponent<engine::AudioSource>();
  music.setClip(AudioClips::Find("music"));
  music.setLoop(true);
  music.Play();
  engine::AudioSource& effects = Make("effects").AddComponent<engine::AudioSource>();
  effects.PlayOneShot(AudioClips::Find("hit"));
  // A frame is 1/60 s, so 30 frames give the hit half a second to end.
  Step(30);
  EXPECT_EQ(effects.playingCount(), 0) << "the hit ends after its length all the same";
  Step(600);  // past the end of the music's loop
  EXPECT_TRUE(music.isPlaying());
  // History records starts, so the music coming round to its beginning adds no second entry.
  EXPECT_EQ(world().Get<AudioSystem>().silentBackend()->historyNames(),
            (std::vector<std::string>{"music", "hit"}));
  EXPECT_EQ(SynthesisedClips(), std::vector<std::string>{});
}

TEST_F(AudioDeviceTest, OnADeviceEachClipIsSynthesisedWhenFirstPlayed) {
  // SDL's dummy driver accepts sound without any hardware, so the real mixer code runs on a
  // machine that has no sound card.
  ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
  engine::Application::SetHeadless(false);
  engine::AudioSource& source = Make().AddComponent<engine::AudioSource>();
  ASSERT_EQ(world().Get<AudioSystem>().backend().name(), "SDL2_mixer");
  // Opening the device and adding a source must not make any samples yet. The clip is synthesised
  // by the first play below.
  EXPECT_EQ(SynthesisedClips(), std::vector<std::string>{});

  source.PlayOneShot(AudioClips::Find("hit"));
  EXPECT_EQ(source.playingCount(), 1);
  EXPECT_EQ(SynthesisedClips(), std::vector<std::string>{"hit"});
}

TEST_F(AudioDeviceTest, NoAudioDeviceSaysSoOnceAndPlaysSilently) {
  // SDL knows no driver of this name, so opening the device fails and the world has to fall back.
  ASSERT_EQ(setenv("SDL_AUDIODRIVER", "no-such-driver", 1), 0);
  engine::Application::SetHeadless(false);
  engine::AudioSource& effects = Make("effects").AddComponent<engine::AudioSource>();
  engine::AudioSource& music = Make("music").AddComponent<engine::AudioSource>();
  music.setClip(AudioClips::Find("music"));
  music.setLoop(true);
  music.Play();
  effects.PlayOneShot(AudioClips::Find("hit"));
  Step(10);

  // Two sources and two plays share one failed opening, so the message must not be repeated for
  // each of them.
  EXPECT_EQ(LinesWith("No audio device ("), 1u);
  ASSERT_EQ(log_.Count(engine::LogLevel::Warning), 1u);
  // The text between the brackets is the reason for the failure, which is left unchecked; only the
  // fixed ends of the message are compared.
  EXPECT_TRUE(log_.texts(engine::LogLevel::Warning)[0].ends_with("); sound is off"));
  ASSERT_NE(world().Get<AudioSystem>().silentBackend(), nullptr);
  EXPECT_EQ(world().Get<AudioSystem>().silentBackend()->historyNames(),
            (std::vector<std::string>{"music", "hit"}));
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(AudioDeviceTest, TheMixerPlaysMutesAndStopsOnARealDevice) {
  ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
  engine::Application::SetHeadless(false);
  engine::AudioSource& source = Make().AddComponent<engine::AudioSource>();
  ASSERT_EQ(world().Get<AudioSystem>().backend().name(), "SDL2_mixer") << log_.lines().size();
  EXPECT_EQ(log_.lines().size(), 0u);

  source.setClip(AudioClips::Find("music"));
  source.setLoop(true);
  source.Play();
  // The one-shot's scale of 0.5 applies to its own voice. The source's audibleVolume stays at 1
  // because it speaks of the clip started by Play.
  source.PlayOneShot(AudioClips::Find("bounty"), 0.5f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.playingCount(), 2);
  EXPECT_FLOAT_EQ(source.audibleVolume(), 1.f);

  source.setMute(true);
  EXPECT_EQ(source.audibleVolume(), 0.f);
  // Muting sets the volume to 0 but leaves the voice running, so unmuting needs no new start.
  EXPECT_TRUE(source.isPlaying());
  source.setMute(false);
  EXPECT_FLOAT_EQ(source.audibleVolume(), 1.f);

  // A paused application's sound waits on the device too, one started meanwhile as well.
  world().PostApplicationPause(true, engine::World::PauseSource::Overlay);
  Step();
  // Mix_Paused(-1) returns the number of paused channels, here the music and the bounty.
  EXPECT_EQ(Mix_Paused(-1), 2);
  source.PlayOneShot(AudioClips::Find("hit"));
  // The hit is started during the pause and must be held at once, with no frame in between, which
  // makes three.
  EXPECT_EQ(Mix_Paused(-1), 3);
  world().PostApplicationPause(false, engine::World::PauseSource::Overlay);
  Step();
  EXPECT_EQ(Mix_Paused(-1), 0);
  // All three sounds survive the pause, including the one that was started during it.
  EXPECT_EQ(source.playingCount(), 3);

  source.Stop();
  EXPECT_EQ(source.playingCount(), 0);
}

TEST_F(AudioDeviceTest, TheDeviceIsLetGoWhenTheWorldEnds) {
  ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
  engine::Application::SetHeadless(false);
  // No source is made in this test; asking for the backend is enough to have the mixer open.
  ASSERT_EQ(world().Get<AudioSystem>().backend().name(), "SDL2_mixer");
  std::string error;
  EXPECT_EQ(engine::MixerAudioBackend::Open(error), nullptr);
  EXPECT_EQ(error, "the mixer is already open");

  // The world owns the backend, so destroying it must close the mixer. Otherwise the next Open
  // would fail as the one above did.
  world_.reset();
  EXPECT_NE(engine::MixerAudioBackend::Open(error), nullptr) << error;
}

}  // namespace
