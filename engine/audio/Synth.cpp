#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr int kMaxHarmonics = 12;

double EnvelopeAt(const Envelope& e, double held, double t) {
  auto holding = [&](double u) {
    if (u < e.attack) return u / e.attack;
    const double k = (u - e.attack) / std::max(e.decay, 1e-6);
    return e.sustain + (1.0 - e.sustain) * std::exp(-4.6 * k);
  };
  if (t < held) return holding(t);
  const double fade = 1.0 - (t - held) / std::max(e.release, 1e-6);
  return fade > 0.0 ? holding(held) * fade : 0.0;
}

// Sums the harmonics below the Nyquist frequency, so high notes do not alias into noise.
double Oscillator(Wave wave, double phase, double frequency, double nyquist) {
  if (wave == Wave::Sine) return std::sin(kTwoPi * phase);
  double sum = 0.0;
  for (int k = 1; k <= kMaxHarmonics && k * frequency < nyquist; ++k) {
    const double angle = kTwoPi * phase * k;
    switch (wave) {
      case Wave::Square:
        if (k % 2) sum += std::sin(angle) / k;
        break;
      case Wave::Saw:
        sum += std::sin(angle) / k;
        break;
      case Wave::Triangle:
        if (k % 2) sum += ((k / 2) % 2 ? -1.0 : 1.0) * std::sin(angle) / (k * k);
        break;
      default:
        break;
    }
  }
  switch (wave) {
    case Wave::Square:
      return sum * 4.0 / std::numbers::pi * 0.8;
    case Wave::Saw:
      return sum * 2.0 / std::numbers::pi * 0.8;
    default:
      return sum * 8.0 / (std::numbers::pi * std::numbers::pi);
  }
}

}  // namespace

double Pitch(double semitonesFromA4) {
  return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

Track::Track(int sampleRate, double seconds, bool loop)
    : sampleRate_(sampleRate),
      loop_(loop),
      mix_(static_cast<std::size_t>(std::ceil(seconds * sampleRate)), 0.0) {}

void Track::Add(const Note& note) {
  const double rate = sampleRate_;
  const double nyquist = rate / 2.0;
  const double total = note.duration + note.envelope.release;
  const auto first = static_cast<long>(std::llround(note.start * rate));
  const auto count = static_cast<long>(std::ceil(total * rate));
  const auto size = static_cast<long>(mix_.size());
  const double glide = note.endFrequency > 0.0 ? std::log(note.endFrequency / note.frequency) : 0.0;
  double phase = 0.0;
  double filtered = 0.0;
  // One-pole low-pass for noise, cut off at the note's frequency.
  const double alpha = 1.0 - std::exp(-kTwoPi * note.frequency / rate);
  for (long i = 0; i < count; ++i) {
    long at = first + i;
    if (loop_) at = ((at % size) + size) % size;
    if (at < 0 || at >= size) continue;
    const double t = i / rate;
    double f = note.frequency * std::exp(glide * std::min(t / note.duration, 1.0));
    if (note.vibratoDepth > 0.0)
      f *= std::pow(2.0, note.vibratoDepth / 12.0 * std::sin(kTwoPi * note.vibratoRate * t));
    double value;
    if (note.wave == Wave::Noise) {
      noiseState_ = noiseState_ * 1664525u + 1013904223u;
      const double white = static_cast<double>(noiseState_ >> 8) / (1u << 23) - 1.0;
      filtered += alpha * (white - filtered);
      value = filtered * 1.5;
    } else {
      value = Oscillator(note.wave, phase, f, nyquist);
      phase += f / rate;
      phase -= std::floor(phase);
    }
    mix_[static_cast<std::size_t>(at)] +=
        value * note.gain * EnvelopeAt(note.envelope, note.duration, t);
  }
}

std::vector<std::int16_t> Track::Render(double peak) const {
  double loudest = 0.0;
  for (double v : mix_) loudest = std::max(loudest, std::abs(v));
  const double scale = loudest > 0.0 ? peak * 32767.0 / loudest : 0.0;
  std::vector<std::int16_t> out(mix_.size());
  for (std::size_t i = 0; i < mix_.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix_[i] * scale, -32767.0, 32767.0)));
  return out;
}

}  // namespace engine::synth
