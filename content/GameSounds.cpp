/*
 * Composes the game's sound effects and its music loop from lists of synthesised notes. Each
 * render function fills a Track with notes built by Make and renders it to 16-bit samples. The
 * public functions wrap such a function in a clip through Synthesised, giving the clip its length
 * up front and the render function to call later. Register then puts the public functions in the
 * clip library by name. A sound's length constant ties the two halves together, since both the
 * clip's sample count and the Track are made from it.
 */
#include "content/GameSounds.h"

#include <tuple>
#include <utility>

#include "engine/audio/AudioClips.h"
#include "engine/audio/Synth.h"

namespace content {
namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
namespace synth = engine::synth;

using synth::Envelope;
using synth::Note;
using synth::Pitch;
using synth::Track;
using synth::Wave;

// The sample counts and the tracks both use this rate, so a clip's stated length agrees with what
// its render function produces.
constexpr int kRate = GameSounds::kSampleRate;
constexpr double kEffectPeak = 0.8;
// Below the effects' 0.8, so that they stand out over the loop.
constexpr double kMusicPeak = 0.6;

// Each sound's length, known without making it.
constexpr double kBountySeconds = 0.62;
constexpr double kHitSeconds = 0.26;
// The last note starts at 0.4 s and lasts 0.7 s, which leaves 0.25 s for its fade. A length
// constant has to leave room like this when notes are moved or stretched.
constexpr double kDeathSeconds = 1.35;
constexpr double kPowerupSeconds = 0.65;
constexpr double kMusicSeconds = 8.0;

// Semitones count from A4, so 3 is C5 and -9 is C4. End frequency and vibrato keep their defaults
// unless the caller sets them on the returned note.
Note Make(double start, double duration, double semitones, double gain, Wave wave,
          Envelope envelope) {
  Note n;
  n.start = start;
  n.duration = duration;
  n.frequency = Pitch(semitones);
  n.gain = gain;
  n.wave = wave;
  n.envelope = envelope;
  return n;
}

std::vector<std::int16_t> RenderBounty() {
  // C6 E6 G6 C7, each struck as the last rings on; the top note rings longest.
  Track track(kRate, kBountySeconds);
  const double notes[] = {15, 19, 22, 27};
  // Notes start 0.055 s apart but last 0.1 s, so neighbours overlap. The last starts at 0.165 s
  // and ends at 0.565 s, inside the 0.62 s clip. A quieter sine an octave up brightens each square
  // note.
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    Envelope e{0.002, last ? 0.38 : 0.12, 0.0, 0.04};
    track.Add(Make(0.055 * i, last ? 0.4 : 0.1, notes[i], 0.45, Wave::Square, e));
    track.Add(Make(0.055 * i, last ? 0.4 : 0.1, notes[i] + 12, 0.15, Wave::Sine, e));
  }
  return track.Render(kEffectPeak);
}

// A thud has no musical pitch, so the 0 semitones given to Make are a filler and each frequency is
// then set directly. The three layers start together; the noise and the slap end first and leave
// the low thud.
std::vector<std::int16_t> RenderHit() {
  Track track(kRate, kHitSeconds);
  // The body of the thud: a low sine that drops in pitch.
  Note thud = Make(0.0, 0.16, 0, 0.9, Wave::Sine, {0.001, 0.14, 0.0, 0.05});
  thud.frequency = 160.0;
  thud.endFrequency = 55.0;
  track.Add(thud);
  // The slap of the impact.
  Note slap = Make(0.0, 0.06, 0, 0.35, Wave::Triangle, {0.001, 0.05, 0.0, 0.02});
  slap.frequency = 420.0;
  slap.endFrequency = 180.0;
  track.Add(slap);
  Note burst = Make(0.0, 0.05, 0, 0.7, Wave::Noise, {0.0005, 0.035, 0.0, 0.02});
  burst.frequency = 2800.0;
  track.Add(burst);
  return track.Render(kEffectPeak);
}

std::vector<std::int16_t> RenderDeath() {
  // G4, E4, then C4 sliding down an octave with a sad wobble.
  Track track(kRate, kDeathSeconds);
  const Envelope step{0.008, 0.25, 0.6, 0.04};
  track.Add(Make(0.0, 0.18, -2, 0.5, Wave::Triangle, step));
  track.Add(Make(0.0, 0.18, -2, 0.12, Wave::Square, step));
  track.Add(Make(0.2, 0.18, -5, 0.5, Wave::Triangle, step));
  track.Add(Make(0.2, 0.18, -5, 0.12, Wave::Square, step));
  // Both layers slide and wobble alike and differ only in wave and gain, so they stay in tune with
  // each other.
  for (auto [wave, gain] : {std::pair{Wave::Triangle, 0.55}, std::pair{Wave::Square, 0.12}}) {
    Note fall = Make(0.4, 0.7, -9, gain, wave, {0.01, 0.5, 0.5, 0.22});
    fall.endFrequency = Pitch(-21);
    fall.vibratoRate = 6.0;
    fall.vibratoDepth = 0.35;
    track.Add(fall);
  }
  return track.Render(kEffectPeak);
}

std::vector<std::int16_t> RenderPowerup() {
  Track track(kRate, kPowerupSeconds);
  for (auto [octave, gain, wave] :
       {std::tuple{0.0, 0.4, Wave::Square}, std::tuple{12.0, 0.2, Wave::Sine}}) {
    // The sweep climbs from -5 to 19, which is 24 semitones or two octaves, in 0.48 s. The second
    // layer runs 12 semitones higher at half the gain.
    Note sweep = Make(0.0, 0.48, -5 + octave, gain, wave, {0.01, 0.3, 0.8, 0.15});
    sweep.endFrequency = Pitch(19 + octave);
    sweep.vibratoRate = 14.0;
    sweep.vibratoDepth = 0.4;
    track.Add(sweep);
  }
  return track.Render(kEffectPeak);
}

std::vector<std::int16_t> RenderMusic() {
  // Four bars of C, Am, F, G at 120 beats a minute: 8 seconds, looping seamlessly.
  constexpr double kBar = 2.0;
  // Values are semitones from A4. The first row, C, has its bass on C3 (-21), its pad on C4, E4
  // and G4, and its arpeggio on C5, E5, G5 and C6.
  struct Chord {
    double bass;
    double pad[3];
    double arp[4];
  };
  const Chord chords[] = {
      {-21, {-9, -5, -2}, {3, 7, 10, 15}},
      {-24, {-12, -9, -5}, {0, 3, 7, 12}},
      {-28, {-16, -12, -9}, {-4, 0, 3, 8}},
      {-26, {-14, -10, -7}, {-2, 2, 5, 10}},
  };
  // Indices into a chord's arp, one for each of the eight plucks in a bar, so entries have to stay
  // within 0 to 3.
  const int pattern[] = {0, 1, 2, 1, 3, 2, 1, 2};
  // Changing the tempo or the clip length alone stops the build here, before the loop could gain a
  // gap or lose its end.
  static_assert(4 * kBar == kMusicSeconds);
  Track track(kRate, kMusicSeconds, /*loop=*/true);
  for (int bar = 0; bar < 4; ++bar) {
    const Chord& c = chords[bar];
    const double at = bar * kBar;
    const Envelope bass{0.01, 0.6, 0.4, 0.15};
    track.Add(Make(at, 0.8, c.bass, 0.35, Wave::Triangle, bass));
    // Halfway through the bar the bass moves up a fifth, 7 semitones above the root: G3 in the C
    // bar.
    track.Add(Make(at + 1.0, 0.8, c.bass + 7, 0.3, Wave::Triangle, bass));
    for (double tone : c.pad) {
      Note pad = Make(at, 1.9, tone, 0.09, Wave::Triangle, {0.4, 0.5, 0.7, 0.5});
      pad.vibratoRate = 5.0;
      pad.vibratoDepth = 0.05;
      track.Add(pad);
    }
    for (int i = 0; i < 8; ++i) {
      const Envelope pluck{0.005, 0.35, 0.0, 0.05};
      const double start = at + 0.25 * i;
      track.Add(Make(start, 0.2, c.arp[pattern[i]], 0.16, Wave::Sine, pluck));
      track.Add(Make(start, 0.2, c.arp[pattern[i]] + 12, 0.03, Wave::Sine, pluck));
    }
    // Beats count from 0, so the soft ticks fall on the second and fourth beats, 0.5 s and 1.5 s
    // into the bar.
    for (int beat = 1; beat < 4; beat += 2) {
      Note tick = Make(at + 0.5 * beat, 0.02, 0, 0.05, Wave::Noise, {0.001, 0.02, 0.0, 0.01});
      tick.frequency = 6000.0;
      track.Add(tick);
    }
  }
  return track.Render(kMusicPeak);
}

// The count comes from the length alone, without rendering. The seconds passed here must therefore
// be the same constant the render function gives its Track.
AudioClipPtr Synthesised(const char* name, double seconds, std::vector<std::int16_t> (*render)()) {
  return AudioClip::CreateSynthesised(name, kRate, Track::SampleCount(kRate, seconds), render);
}

}  // namespace

AudioClipPtr GameSounds::Bounty() {
  return Synthesised("bounty", kBountySeconds, RenderBounty);
}

AudioClipPtr GameSounds::Hit() {
  return Synthesised("hit", kHitSeconds, RenderHit);
}

AudioClipPtr GameSounds::Death() {
  return Synthesised("death", kDeathSeconds, RenderDeath);
}

AudioClipPtr GameSounds::Powerup() {
  return Synthesised("powerup", kPowerupSeconds, RenderPowerup);
}

AudioClipPtr GameSounds::Music() {
  return Synthesised("music", kMusicSeconds, RenderMusic);
}

// The functions are passed uncalled. Their names here repeat the ones given to Synthesised, so a
// rename has to touch both.
void GameSounds::Register() {
  // Each is made on its first request and synthesised when first heard.
  engine::AudioClips::Define("bounty", Bounty);
  engine::AudioClips::Define("hit", Hit);
  engine::AudioClips::Define("death", Death);
  engine::AudioClips::Define("powerup", Powerup);
  engine::AudioClips::Define("music", Music);
}

}  // namespace content
