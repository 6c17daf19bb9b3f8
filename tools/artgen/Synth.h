#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artgen {

constexpr int kSampleRate = 44100;

// A mono sound under construction, in floating point. When `wrap` is set,
// everything written past the end continues at the start: a music loop then has
// its note tails and echoes carried across the loop point and repeats without a
// seam.
struct Track {
  std::vector<float> samples;
  bool wrap = false;

  explicit Track(double seconds, bool loop = false)
      : samples(static_cast<size_t>(seconds * kSampleRate + 0.5), 0.0f), wrap(loop) {}
  void Add(long index, float v);
  double Seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

double MidiToHz(double midi);

// A partial of a struck or plucked tone: frequency ratio to the fundamental,
// relative amplitude and its own decay time (seconds to fall by 1/e).
struct Partial {
  double ratio;
  double amp;
  double decay;
};

// Adds a tone starting at `start` seconds: each partial is a sine with an
// exponential decay, a short attack (seconds) and a release fade so nothing
// ends in a click.
void AddTone(Track& t, double start, double hz, double length, double amp,
             const std::vector<Partial>& partials, double attack = 0.004);

// Timbres used by the effects and the music.
std::vector<Partial> BellPartials();
std::vector<Partial> MarimbaPartials();
std::vector<Partial> WoodPartials();

// A pad voice: slow attack, sustained, gently detuned pair of soft waves.
void AddPad(Track& t, double start, double hz, double length, double amp);
// A short burst of filtered noise (shaker, transient).
void AddNoise(Track& t, double start, double length, double amp, double brightness, uint64_t seed);
// Sine whose pitch glides exponentially from hz0 to hz1 over the sound's
// length.
void AddChirp(Track& t, double start, double hz0, double hz1, double length, double amp, double decay);

// A small Schroeder reverb mixed in at `wet`. For a wrapping track the reverb
// runs over the loop twice so its tail at the end feeds the start.
void Reverb(Track& t, double wet, double roomSeconds);
// One-pole low-pass at roughly `hz`.
void LowPass(Track& t, double hz);
// Scales so the loudest sample reaches `peakDb` (dB below full scale), after a
// gentle soft clip.
void Normalize(Track& t, double peakDb);
// 16-bit samples with a fixed-seed triangular dither.
std::vector<int16_t> ToPcm16(const Track& t, uint64_t seed);

}  // namespace artgen
