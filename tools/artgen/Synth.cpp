/*
 * Builds sounds by adding voices sample by sample into a Track's float buffer, then treating the
 * buffer as a whole. The voice functions turn seconds into sample indices and write through
 * Track::Add, which does the bounds check or the loop wrap, so voices may overlap and come in any
 * order. Reverb, LowPass and Normalize rewrite the samples in place and so act on whatever has
 * been mixed up to then. ToPcm16 only reads the track.
 */
#include "tools/artgen/Synth.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Noise.h"

namespace artgen {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void Track::Add(long index, float v) {
  long n = static_cast<long>(samples.size());
  if (wrap) {
    // The remainder keeps the sign of the dividend, so adding n brings negative indices into
    // range: with n = 100, -3 becomes 97. The track must not be empty here, as n is the divisor.
    index = ((index % n) + n) % n;
  } else if (index < 0 || index >= n) {
    return;
  }
  samples[static_cast<size_t>(index)] += v;
}

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

void AddTone(Track& t, double start, double hz, double length, double amp,
             const std::vector<Partial>& partials, double attack) {
  long s0 = std::lround(start * kSampleRate);
  long n = std::lround(length * kSampleRate);
  // A 0.1 s tone fades over its last 0.03 s; from about 0.167 s up the fade is the full 0.05 s.
  const double release = std::min(0.05, length * 0.3);
  for (long i = 0; i < n; ++i) {
    double time = static_cast<double>(i) / kSampleRate;
    double env = std::min(1.0, time / attack);
    double left = length - time;
    if (left < release) {
      // Raised cosine: 1 where the fade begins, 0.5 halfway and 0 at the end, flat at both ends so
      // the fade adds no corner of its own.
      env *= 0.5 - 0.5 * std::cos(kPi * left / release);
    }
    double v = 0;
    for (const Partial& p : partials) {
      double f = hz * p.ratio;
      if (f >= kSampleRate * 0.45) {
        continue;  // keep every partial below the Nyquist limit
      }
      v += p.amp * std::exp(-time / p.decay) * std::sin(2 * kPi * f * time);
    }
    t.Add(s0 + i, static_cast<float>(amp * env * v));
  }
}

std::vector<Partial> BellPartials() {
  // Harmonic enough to sound sweet, with a touch of the inharmonic shimmer of a
  // bell.
  return {{1.0, 1.0, 0.9}, {2.0, 0.45, 0.5}, {3.01, 0.22, 0.28}, {4.17, 0.12, 0.16}, {5.43, 0.06, 0.09}};
}

// The upper partials die much sooner than the fundamental, so the strike starts bright and leaves
// a nearly pure tone.
std::vector<Partial> MarimbaPartials() { return {{1.0, 1.0, 0.42}, {3.93, 0.22, 0.07}, {9.2, 0.05, 0.025}}; }

std::vector<Partial> WoodPartials() { return {{1.0, 1.0, 0.045}, {2.53, 0.5, 0.025}, {4.7, 0.25, 0.012}}; }

void AddPad(Track& t, double start, double hz, double length, double amp) {
  long s0 = std::lround(start * kSampleRate);
  long n = std::lround(length * kSampleRate);
  // The two ramps cover at most 70% of the length, so even a short pad reaches full level: a 1 s
  // pad rises for 0.3 s and falls over the last 0.4 s.
  const double attack = std::min(0.45, length * 0.3), release = std::min(0.6, length * 0.4);
  double phaseA = 0, phaseB = 0;
  for (long i = 0; i < n; ++i) {
    double time = static_cast<double>(i) / kSampleRate;
    double env = std::min(1.0, time / attack);
    double left = length - time;
    if (left < release) {
      env *= left / release;
    }
    env = env * env * (3 - 2 * env);
    // The voices sit 0.15% above and below hz and beat at 0.003 * hz, about 0.66 times a second at
    // 220 Hz.
    phaseA += 2 * kPi * hz * 1.0015 / kSampleRate;
    phaseB += 2 * kPi * hz * 0.9985 / kSampleRate;
    // Sine plus a little of its octave: warm, without any buzz.
    double v =
        std::sin(phaseA) + std::sin(phaseB) + 0.18 * std::sin(2 * phaseA) + 0.06 * std::sin(3 * phaseB);
    t.Add(s0 + i, static_cast<float>(amp * 0.5 * env * v));
  }
}

void AddNoise(Track& t, double start, double length, double amp, double brightness, uint64_t seed) {
  Rng rng(seed);
  long s0 = std::lround(start * kSampleRate);
  long n = std::lround(length * kSampleRate);
  double low = 0, prev = 0;
  for (long i = 0; i < n; ++i) {
    double time = static_cast<double>(i) / kSampleRate;
    double white = rng.Uniform() * 2 - 1;
    // A brightness of 1 passes the white noise unchanged; smaller values smooth it more.
    low += brightness * (white - low);  // low-pass
    double band = low - prev;           // then a first difference: band-pass-ish
    prev = low;
    double env = std::min(1.0, time / 0.002) * std::exp(-time / (length * 0.3));
    t.Add(s0 + i, static_cast<float>(amp * env * band * 3.0));
  }
}

void AddChirp(Track& t, double start, double hz0, double hz1, double length, double amp, double decay) {
  long s0 = std::lround(start * kSampleRate);
  long n = std::lround(length * kSampleRate);
  double phase = 0;
  for (long i = 0; i < n; ++i) {
    double time = static_cast<double>(i) / kSampleRate;
    double k = time / length;
    // The glide reaches hz1 at 62.5% of the length and then holds. From 400 to 800 Hz, k = 0.3125
    // gives the exponent 0.5, about 566 Hz.
    double hz = hz0 * std::pow(hz1 / hz0, std::min(1.0, k * 1.6));
    // Summing the phase step by step keeps the wave continuous while the pitch moves.
    phase += 2 * kPi * hz / kSampleRate;
    double env = std::min(1.0, time / 0.003) * std::exp(-time / decay);
    double left = length - time;
    if (left < 0.01) {
      env *= left / 0.01;
    }
    double v = std::sin(phase) + 0.2 * std::sin(2 * phase);
    t.Add(s0 + i, static_cast<float>(amp * env * v));
  }
}

namespace {

// Delay line fed back through a one-pole low-pass, so each echo is duller than the one before. The
// buffer length sets the echo spacing and must not be zero.
struct Comb {
  std::vector<float> buf;
  size_t pos = 0;
  float feedback;
  float damp;
  float store = 0;
  float Process(float in) {
    float out = buf[pos];
    store = out * (1 - damp) + store * damp;
    buf[pos] = in + store * feedback;
    pos = (pos + 1) % buf.size();
    return out;
  }
};

// Thickens the echoes: an impulse of 1 leaves at once as -1, then as 1, 0.5, 0.25 and so on, one
// buffer length apart.
struct AllPass {
  std::vector<float> buf;
  size_t pos = 0;
  float Process(float in) {
    float b = buf[pos];
    float out = -in + b;
    buf[pos] = in + b * 0.5f;
    pos = (pos + 1) % buf.size();
    return out;
  }
};

}  // namespace

void Reverb(Track& t, double wet, double roomSeconds) {
  const int combLengths[4] = {1557, 1617, 1491, 1422};
  const int allLengths[2] = {556, 441};
  // The cap below 1 makes the echoes die out: a roomSeconds of 1 gives 0.8, and from 1.8 up the
  // value stays at 0.88.
  float feedback = static_cast<float>(std::clamp(0.7 + roomSeconds * 0.1, 0.6, 0.88));
  std::vector<Comb> combs;
  for (int len : combLengths) {
    combs.push_back({std::vector<float>(static_cast<size_t>(len), 0.0f), 0, feedback, 0.3f});
  }
  std::vector<AllPass> alls;
  for (int len : allLengths) {
    alls.push_back({std::vector<float>(static_cast<size_t>(len), 0.0f)});
  }
  // Both passes must read the untouched input. The delay lines keep their contents between passes,
  // and the second pass overwrites the output of the first.
  const std::vector<float> dry = t.samples;
  std::vector<float> out(dry.size(), 0.0f);
  int passes = t.wrap ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t i = 0; i < dry.size(); ++i) {
      float in = dry[i] * 0.25f;
      float sum = 0;
      for (Comb& c : combs) {
        sum += c.Process(in);
      }
      for (AllPass& a : alls) {
        sum = a.Process(sum);
      }
      out[i] = sum;
    }
  }
  for (size_t i = 0; i < dry.size(); ++i) {
    t.samples[i] = static_cast<float>(dry[i] * (1 - wet * 0.5) + out[i] * wet);
  }
}

void LowPass(Track& t, double hz) {
  double a = 1 - std::exp(-2 * kPi * hz / kSampleRate);
  double y = 0;
  int passes = t.wrap ? 2 : 1;  // the second pass starts from the loop's settled state
  for (int pass = 0; pass < passes; ++pass) {
    for (float& s : t.samples) {
      y += a * (s - y);
      // Writing only in the last pass lets the first pass of a loop settle y on unfiltered
      // samples.
      if (pass == passes - 1) {
        s = static_cast<float>(y);
      }
    }
  }
}

void Normalize(Track& t, double peakDb) {
  float peak = 0;
  for (float s : t.samples) {
    peak = std::max(peak, std::fabs(s));
  }
  if (peak <= 0) {
    return;
  }
  double target = std::pow(10.0, peakDb / 20.0);
  // Soft-clip the few loudest transients first, so the level is set by the body
  // of the sound and not by one spike.
  for (float& s : t.samples) {
    // The peak maps to exactly 1 and quieter samples gain on it: half the peak comes out at about
    // 0.64.
    double x = s / peak * 1.2;
    s = static_cast<float>(std::tanh(x) / std::tanh(1.2));
  }
  for (float& s : t.samples) {
    s = static_cast<float>(s * target);
  }
}

std::vector<int16_t> ToPcm16(const Track& t, uint64_t seed) {
  Rng rng(seed);
  std::vector<int16_t> out(t.samples.size());
  for (size_t i = 0; i < out.size(); ++i) {
    double dither = (rng.Uniform() - rng.Uniform());
    long v = std::lround(t.samples[i] * 32767.0 + dither);
    // Dither can push a full-scale sample to 32768, which would turn negative in int16_t without
    // the clamp.
    out[i] = static_cast<int16_t>(std::clamp(v, -32768L, 32767L));
  }
  return out;
}

}  // namespace artgen
