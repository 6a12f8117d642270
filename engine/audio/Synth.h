#pragma once
// A small offline synthesiser for the project's sounds: band-limited oscillators, a noise
// source, envelopes and pitch glides, mixed into a track and rendered to 16-bit PCM.
// Output depends only on the notes, so the same notes always give the same samples.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Attack and release are linear; decay falls exponentially to the sustain level, reaching
// within 1% of it after `decay` seconds.
struct Envelope {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.0;
  double release = 0.02;
};

struct Note {
  double start = 0.0;         // seconds into the track
  double duration = 0.1;      // held time; the release follows
  double frequency = 440.0;   // Hz; for noise, the cut-off of its low-pass filter
  double endFrequency = 0.0;  // glides exponentially to this over the held time (0 = none)
  double gain = 0.5;
  Wave wave = Wave::Sine;
  Envelope envelope;
  double vibratoRate = 0.0;   // Hz
  double vibratoDepth = 0.0;  // semitones
};

// The frequency of a note `semitones` away from A4 (440 Hz).
double Pitch(double semitonesFromA4);

class Track {
 public:
  // `loop` wraps what sounds past the end back to the start, so the track repeats seamlessly.
  Track(int sampleRate, double seconds, bool loop = false);
  // The samples a track of `seconds` holds.
  static std::size_t SampleCount(int sampleRate, double seconds);

  void Add(const Note& note);
  // Scales the mix so its loudest sample reaches `peak` of full scale, then quantises.
  std::vector<std::int16_t> Render(double peak) const;

  int sampleRate() const { return sampleRate_; }

 private:
  int sampleRate_;
  bool loop_;
  std::vector<double> mix_;
  std::uint32_t noiseState_ = 0x9E3779B9u;
};

}  // namespace engine::synth
