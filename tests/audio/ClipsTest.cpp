/*
 * Judges the game's sounds as signals, by loudness, peaks, fades, loop seam and likeness, and then
 * checks the clip registry and the WAV writer. The game's clips are registered once, before main
 * runs, and are shared by the tests in the process. Samples are made when samples() is first
 * called, and a clip added under a known name stays in the registry. Tests that expect an
 * unsynthesised clip or the original list therefore need a process in which no earlier test has
 * changed them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "TestWorld.h"
#include "content/GameSounds.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/WavFile.h"

namespace {

using content::GameSounds;
using engine::AudioClipPtr;
using engine::AudioClips;

// The game's clips, as its start-up adds them.
const bool kRegistered = (GameSounds::Register(), true);

// The result is a fraction of full scale: a square wave of 1000 gives 1000 / 32768, about 0.03.
// Summing in double keeps the squares of a long clip from overflowing, and an empty span gives 0.
double Rms(std::span<const std::int16_t> s) {
  double sum = 0;
  for (std::int16_t v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size())) / 32768.0;
}

// Returns raw sample units, unlike Rms. The samples are widened to int because the lowest one,
// -32768, has no positive counterpart in 16 bits.
int Peak(std::span<const std::int16_t> s) {
  int peak = 0;
  for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

// The normalised correlation of two clips over their common start.
double Correlation(const engine::AudioClip& a, const engine::AudioClip& b) {
  const std::size_t n = std::min(a.sampleCount(), b.sampleCount());
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double x = a.samples()[i], y = b.samples()[i];
    ab += x * y;
    aa += x * x;
    bb += y * y;
  }
  // Dividing by both energies cancels loudness: 1 means the same shape, -1 the same shape
  // inverted, and near 0 unrelated. Both clips need some non-zero sample in the compared part, or
  // this divides by zero.
  return ab / std::sqrt(aa * bb);
}

// The bounds are inclusive and wide, so a sound can be retuned within them without touching the
// tests.
struct Expected {
  const char* name;
  float minSeconds, maxSeconds;
};
constexpr Expected kClips[] = {
    {"bounty", 0.2f, 1.f},   {"hit", 0.1f, 0.6f},  {"death", 0.6f, 2.f},
    {"powerup", 0.3f, 1.2f}, {"music", 6.f, 20.f},
};

TEST(GameSounds, EveryClipIsAudibleUnclippedAndOfASensibleLength) {
  for (const Expected& e : kClips) {
    SCOPED_TRACE(e.name);
    AudioClipPtr clip = AudioClips::Find(e.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->sampleRate(), 22050);
    EXPECT_GE(clip->length(), e.minSeconds);
    EXPECT_LE(clip->length(), e.maxSeconds);
    // 0.05 of full scale is about 1638 in sample units.
    EXPECT_GT(Rms(clip->samples()), 0.05) << "too quiet to hear";
    EXPECT_LT(Peak(clip->samples()), 32000) << "clipping";
    EXPECT_GT(Peak(clip->samples()), 16000) << "well below full scale";
  }
}

TEST(GameSounds, EffectsFadeInAndOutWithoutClicks) {
  for (const char* name : {"bounty", "hit", "death", "powerup"}) {
    SCOPED_TRACE(name);
    // The span outlives the temporary pointer because the registry still holds the clip.
    auto s = AudioClips::Find(name)->samples();
    EXPECT_LT(std::abs(s.front()), 200);
    // 64 samples are about 3 ms at 22050 Hz, and 0.005 is about 164 sample units. Every effect
    // must have at least that many samples.
    EXPECT_LT(Rms(s.last(64)), 0.005) << "the clip is cut off while sounding";
  }
}

TEST(GameSounds, TheMusicLoopsWithoutASeam) {
  auto s = AudioClips::Find("music")->samples();
  // The jump from the last sample to the first is no bigger than between neighbours.
  int largestStep = 0;
  // The loudest legitimate step sets the limit: if neighbours differ by up to 150, a jump of 100
  // at the seam is no more audible than the music itself.
  for (std::size_t i = 1; i < s.size(); ++i)
    largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
  // Every bar of the loop is playing something.
  const std::size_t bar = s.size() / 4;
  // The bar length is rounded down, so up to three samples at the very end are not covered.
  for (std::size_t b = 0; b < 4; ++b) EXPECT_GT(Rms(s.subspan(b * bar, bar)), 0.05) << b;
}

TEST(GameSounds, EveryClipSoundsDifferentFromTheOthers) {
  const auto& all = AudioClips::All();
  // Starting j after i compares each pair once and never a clip with itself. The absolute value
  // makes an inverted copy count as alike too.
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j)
      EXPECT_LT(std::abs(Correlation(*all[i], *all[j])), 0.3)
          << all[i]->name() << " and " << all[j]->name();
}

TEST(GameSounds, SynthesisIsDeterministic) {
  // The makers are called directly, because the registry would return the same clip twice and the
  // comparison would prove nothing.
  for (auto make : {GameSounds::Bounty, GameSounds::Hit, GameSounds::Death, GameSounds::Powerup}) {
    AudioClipPtr a = make(), b = make();
    EXPECT_TRUE(std::ranges::equal(a->samples(), b->samples())) << a->name();
  }
}

TEST(GameSounds, EachClipKnowsItsLengthBeforeItIsSynthesised) {
  for (const Expected& e : kClips) {
    SCOPED_TRACE(e.name);
    AudioClipPtr clip = AudioClips::Find(e.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->synthesised());
    // Length and count are read before samples(), which triggers the synthesis. Reading them later
    // would not show that they were known beforehand.
    const float length = clip->length();
    const std::size_t count = clip->sampleCount();
    EXPECT_EQ(clip->samples().size(), count);
    EXPECT_TRUE(clip->synthesised());
    EXPECT_EQ(clip->length(), length);
  }
}

TEST(AudioClip, ASynthesisThatMakesTheWrongCountIsFittedToTheDeclaredLength) {
  // The declared count is 100. With 50 made, sample 0 is 7 and sample 99 is a padded 0; with 300
  // made, the surplus is cut and sample 99 is still 7.
  for (std::size_t made : {0u, 50u, 100u, 300u}) {
    SCOPED_TRACE(made);
    auto clip = engine::AudioClip::CreateSynthesised(
        "tone", 1000, 100, [made] { return std::vector<std::int16_t>(made, 7); });
    ASSERT_EQ(clip->samples().size(), 100u);
    EXPECT_EQ(clip->samples()[0], made > 0 ? 7 : 0);
    EXPECT_EQ(clip->samples()[99], made >= 100 ? 7 : 0);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
  }
}

TEST(AudioClips, LookupIsByExactNameAndAddedClipsReplaceByName) {
  EXPECT_EQ(AudioClips::Find("Hit"), nullptr);
  EXPECT_EQ(AudioClips::Find(""), nullptr);
  // Names come in the order of registration, not sorted.
  EXPECT_EQ(AudioClips::Names(),
            (std::vector<std::string>{"bounty", "hit", "death", "powerup", "music"}));

  auto mine = engine::AudioClip::Create("hit", 8000, std::vector<std::int16_t>(800, 0));
  // The new clip takes the place of the old hit, so the count stays at 5. Pointer equality shows
  // that the lookup returns this very clip.
  AudioClips::Add(mine);
  EXPECT_EQ(AudioClips::Find("hit"), mine);
  EXPECT_EQ(AudioClips::All().size(), 5u);
}

// Writes the clips as WAV files and reads them back through SDL. With NOCKOUT_SOUNDS_DIR set,
// the files are written there to be listened to.
TEST(WavFile, ClipsRoundTripThroughAWavReader) {
  testing_support::TempDir temp;
  const char* keep = std::getenv("NOCKOUT_SOUNDS_DIR");
  // An empty variable counts as unset and falls back to the temporary folder.
  const std::filesystem::path dir = keep && *keep ? std::filesystem::path(keep) : temp.path();
  for (const AudioClipPtr& clip : AudioClips::All()) {
    SCOPED_TRACE(clip->name());
    const auto path = dir / (clip->name() + ".wav");
    std::string error;
    ASSERT_TRUE(engine::WriteWav(*clip, path, error)) << error;

    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    ASSERT_NE(SDL_LoadWAV(path.string().c_str(), &spec, &data, &length), nullptr) << SDL_GetError();
    EXPECT_EQ(spec.freq, clip->sampleRate());
    EXPECT_EQ(spec.channels, 1);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    // SDL reports the length in bytes, two for each mono 16-bit sample.
    ASSERT_EQ(length, clip->samples().size_bytes());
    std::int16_t middle = 0;
    // A quarter of the byte count is the index of the middle sample, and doubling it gives an even
    // byte offset. For 1600 bytes that is sample 400 at byte 800. The copy avoids reading a 16-bit
    // value through a byte pointer.
    std::memcpy(&middle, data + static_cast<std::size_t>(length / 4) * 2, 2);
    // WAV samples are little-endian, so they are brought to the machine's order before comparing.
    EXPECT_EQ(static_cast<std::int16_t>(SDL_SwapLE16(middle)), clip->samples()[length / 4]);
    SDL_FreeWAV(data);
  }
  std::string error;
  // The folder does not exist and the writer does not create it, so opening the file must fail
  // with a message.
  EXPECT_FALSE(engine::WriteWav(*AudioClips::Find("hit"), temp.path() / "no" / "such.wav", error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
