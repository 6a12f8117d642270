/*
 * Builds sounds by adding notes into a buffer of doubles, which Render scales and rounds to 16
 * bits at the end. For each sample Track::Add takes a level from EnvelopeWalk and a wave value
 * from Oscillator or the filtered noise generator, then adds their product to the mix. Because
 * levels are normalised only in Render, notes may overlap without clipping along the way. The
 * noise state carries over from note to note, so the order in which noise notes are added affects
 * the result.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kMaxHarmonics = 12;

// Walks an envelope sample by sample; the decay multiplies by a constant factor per sample
// instead of calling exp for each one.
class EnvelopeWalk {
 public:
  // The factor exp(-4.6 / n) applied over n samples leaves about 1% of the decay. At 22050 Hz a
  // decay of 0.1 s has n = 2205.
  EnvelopeWalk(const Envelope& e, double held, double rate)
      : e_(e), held_(held), rate_(rate), step_(std::exp(-4.6 / (std::max(e.decay, 1e-6) * rate))) {
    releaseFrom_ = Holding(held);
  }

  // Must be called with i rising by one from 0, because each decay sample is derived from the one
  // before. An attack of 0 skips the ramp and its division.
  double At(long i) {
    const double t = static_cast<double>(i) / rate_;
    if (t >= held_) {
      const double fade = 1.0 - (t - held_) / std::max(e_.release, 1e-6);
      return fade > 0.0 ? releaseFrom_ * fade : 0.0;
    }
    if (t < e_.attack) return t / e_.attack;
    // The first sample past the attack rarely falls exactly on its end, so the decay starts from
    // the exact value and only then steps.
    if (decayed_ < 0.0)
      decayed_ = std::exp(-4.6 * (t - e_.attack) / std::max(e_.decay, 1e-6));
    else
      decayed_ *= step_;
    return e_.sustain + (1.0 - e_.sustain) * decayed_;
  }

 private:
  // The level at time t while the note is held. The release fades from here, so a note let go
  // mid-attack does not jump: attack 0.1 held for 0.05 fades from 0.5.
  double Holding(double t) const {
    if (t < e_.attack) return t / e_.attack;
    return e_.sustain +
           (1.0 - e_.sustain) * std::exp(-4.6 * (t - e_.attack) / std::max(e_.decay, 1e-6));
  }

  Envelope e_;
  double held_, rate_, step_;
  double releaseFrom_ = 0.0;
  // Negative until the decay begins; real decay values are never below 0.
  double decayed_ = -1.0;
};

// Harmonic weights of the band-limited waves, already scaled to about full amplitude.
struct Harmonics {
  std::array<double, kMaxHarmonics + 1> weight{};
  int count = 0;
};

constexpr Harmonics MakeHarmonics(Wave wave) {
  Harmonics h;
  // A triangle's harmonics fall with the square of their number; past the ninth they are
  // inaudible.
  h.count = wave == Wave::Triangle ? 9 : kMaxHarmonics;
  for (int k = 1; k <= h.count; ++k) {
    const double odd = k % 2 ? 1.0 : 0.0;
    switch (wave) {
      case Wave::Square:
        h.weight[k] = odd / k * 4.0 / std::numbers::pi * 0.8;
        break;
      case Wave::Saw:
        h.weight[k] = 1.0 / k * 2.0 / std::numbers::pi * 0.8;
        break;
      case Wave::Triangle:
        // Odd harmonics alternate in sign: k = 1 is positive, 3 negative, 5 positive. Even ones
        // get weight 0.
        h.weight[k] = odd * ((k / 2) % 2 ? -1.0 : 1.0) / (k * k) * 8.0 /
                      (std::numbers::pi * std::numbers::pi);
        break;
      default:
        break;
    }
  }
  return h;
}

constexpr Harmonics kSquare = MakeHarmonics(Wave::Square);
constexpr Harmonics kSaw = MakeHarmonics(Wave::Saw);
constexpr Harmonics kTriangle = MakeHarmonics(Wave::Triangle);

// Sums the harmonics below the Nyquist frequency, so high notes do not alias into noise.
// sin(k x) comes from the recurrence sin((k+1)x) = 2 cos(x) sin(k x) - sin((k-1)x).
double Oscillator(Wave wave, double phase, double frequency, double nyquist) {
  const double x = kTwoPi * phase;
  if (wave == Wave::Sine) return std::sin(x);
  const Harmonics& h = wave == Wave::Square ? kSquare : wave == Wave::Saw ? kSaw : kTriangle;
  // Keeps harmonics strictly below Nyquist. With nyquist 11025 and frequency 2000, ceil(5.51) - 1
  // = 5, so the top one is 10000 Hz. A fundamental at or above Nyquist leaves none, and the result
  // is 0.
  const int count = std::min(h.count, static_cast<int>(std::ceil(nyquist / frequency)) - 1);
  const double twoCos = 2.0 * std::cos(x);
  double previous = 0.0, current = std::sin(x);
  double sum = 0.0;
  for (int k = 1; k <= count; ++k) {
    sum += h.weight[static_cast<std::size_t>(k)] * current;
    const double next = twoCos * current - previous;
    previous = current;
    current = next;
  }
  return sum;
}

}  // namespace

double Pitch(double semitonesFromA4) {
  return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

Track::Track(int sampleRate, double seconds, bool loop)
    : sampleRate_(sampleRate), loop_(loop), mix_(SampleCount(sampleRate, seconds), 0.0) {}

std::size_t Track::SampleCount(int sampleRate, double seconds) {
  return static_cast<std::size_t>(std::ceil(seconds * sampleRate));
}

void Track::Add(const Note& note) {
  const double rate = sampleRate_;
  const double nyquist = rate / 2.0;
  const double total = note.duration + note.envelope.release;
  const auto first = static_cast<long>(std::llround(note.start * rate));
  const auto count = static_cast<long>(std::ceil(total * rate));
  const auto size = static_cast<long>(mix_.size());
  // The glide is linear in log frequency, so it sounds even: from 440 to 880 Hz the halfway point
  // is about 622 Hz. It holds the end frequency during the release.
  const double glide = note.endFrequency > 0.0 ? std::log(note.endFrequency / note.frequency) : 0.0;
  double phase = 0.0;
  double filtered = 0.0;
  // One-pole low-pass for noise, cut off at the note's frequency.
  const double alpha = 1.0 - std::exp(-kTwoPi * note.frequency / rate);
  EnvelopeWalk envelope(note.envelope, note.duration, rate);
  const double vibrato = std::numbers::ln2 * note.vibratoDepth / 12.0;
  for (long i = 0; i < count; ++i) {
    // Read before the bounds check below, since skipping a sample would put the decay out of step.
    const double level = envelope.At(i);  // in order, every sample
    long at = first + i;
    // The second addition handles negative positions: with size 100, -3 becomes 97 and 105 becomes
    // 5.
    if (loop_ && (at < 0 || at >= size)) at = ((at % size) + size) % size;
    if (at < 0 || at >= size) continue;
    const double t = i / rate;
    double f = note.frequency;
    if (glide != 0.0) f *= std::exp(glide * std::min(t / note.duration, 1.0));
    if (note.vibratoDepth > 0.0) f *= std::exp(vibrato * std::sin(kTwoPi * note.vibratoRate * t));
    double value;
    if (note.wave == Wave::Noise) {
      noiseState_ = noiseState_ * 1664525u + 1013904223u;
      // The top 24 bits of the state map to -1 up to just under 1.
      const double white = static_cast<double>(noiseState_ >> 8) / (1u << 23) - 1.0;
      filtered += alpha * (white - filtered);
      value = filtered * 1.5;
    } else {
      value = Oscillator(note.wave, phase, f, nyquist);
      // Adding up phase, rather than computing it from t, keeps the wave continuous while the
      // frequency moves.
      phase += f / rate;
      phase -= std::floor(phase);
    }
    mix_[static_cast<std::size_t>(at)] += value * note.gain * level;
  }
}

std::vector<std::int16_t> Track::Render(double peak) const {
  double loudest = 0.0;
  for (double v : mix_) loudest = std::max(loudest, std::abs(v));
  // A silent mix gets scale 0 and renders as zeros, with no division by zero.
  const double scale = loudest > 0.0 ? peak * 32767.0 / loudest : 0.0;
  std::vector<std::int16_t> out(mix_.size());
  for (std::size_t i = 0; i < mix_.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix_[i] * scale, -32767.0, 32767.0)));
  return out;
}

}  // namespace engine::synth
