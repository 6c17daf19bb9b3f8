#include <cmath>
#include <vector>

#include "tools/artgen/Sound.h"

namespace artgen {

Track ClickSound() {
  // A soft, rounded tick: a quick falling sine with a breath of noise on the
  // attack.
  Track t(0.09);
  AddChirp(t, 0.0, 1650, 1150, 0.06, 0.8, 0.012);
  AddChirp(t, 0.0, 820, 640, 0.05, 0.35, 0.01);
  AddNoise(t, 0.0, 0.008, 0.25, 0.5, 11);
  LowPass(t, 9000);
  Normalize(t, -5.0);
  return t;
}

Track TickSound() {
  // The last seconds of the clock: a dry, bright clock tick with a low knock under it,
  // short enough to sit once a second under the music.
  Track t(0.12);
  AddTone(t, 0.0, 2350, 0.05, 0.7, WoodPartials(), 0.001);
  AddTone(t, 0.0, 310, 0.08, 0.45, {{1.0, 1.0, 0.02}}, 0.0015);
  AddNoise(t, 0.0, 0.005, 0.2, 0.4, 17);
  LowPass(t, 9500);
  Normalize(t, -6.0);
  return t;
}

Track StartDragSound() {
  // Picking a piece up: a light rising "blip" with a small octave sparkle.
  Track t(0.16);
  AddChirp(t, 0.0, 480, 860, 0.11, 0.8, 0.045);
  AddTone(t, 0.018, 1720, 0.1, 0.14, {{1.0, 1.0, 0.03}}, 0.003);
  AddNoise(t, 0.0, 0.006, 0.12, 0.6, 12);
  LowPass(t, 8000);
  Normalize(t, -6.0);
  return t;
}

Track EndDragSound() {
  // Setting a piece down: a short wooden knock with a soft low thump beneath
  // it.
  Track t(0.22);
  AddTone(t, 0.0, 520, 0.2, 0.9, WoodPartials(), 0.0015);
  AddTone(t, 0.0, 150, 0.12, 0.55, {{1.0, 1.0, 0.035}}, 0.002);
  AddNoise(t, 0.0, 0.01, 0.22, 0.35, 13);
  LowPass(t, 7000);
  Normalize(t, -5.0);
  return t;
}

Track WinSound() {
  // A bright C major arpeggio on a bell, ending on a shimmering chord.
  Track t(1.9);
  const double notes[4] = {84, 88, 91, 96};  // C6 E6 G6 C7
  for (int i = 0; i < 4; ++i) {
    AddTone(t, i * 0.085, MidiToHz(notes[i]), 1.2, 0.55, BellPartials(), 0.003);
  }
  const double chord[3] = {79, 84, 88};  // G5 C6 E6, under the top note
  for (double n : chord) {
    AddTone(t, 0.34, MidiToHz(n), 1.45, 0.28, BellPartials(), 0.01);
  }
  AddTone(t, 0.34, MidiToHz(60), 1.4, 0.3, MarimbaPartials(),
          0.004);  // C4 for body
  Reverb(t, 0.35, 1.2);
  Normalize(t, -3.0);
  return t;
}

Track TimeUpSound() {
  // Time is up: three falling marimba notes and a soft low chord; gentle, not
  // an alarm.
  Track t(1.9);
  const double notes[3] = {79, 76, 72};  // G5 E5 C5
  for (int i = 0; i < 3; ++i) {
    AddTone(t, i * 0.19, MidiToHz(notes[i]), 0.7, 0.6, MarimbaPartials(), 0.003);
  }
  const double chord[3] = {48, 55, 64};  // C3 G3 E4
  for (double n : chord) {
    AddPad(t, 0.55, MidiToHz(n), 1.3, 0.22);
  }
  AddTone(t, 0.57, MidiToHz(60), 1.0, 0.3, MarimbaPartials(), 0.004);
  Reverb(t, 0.3, 1.0);
  Normalize(t, -4.0);
  return t;
}

namespace {

struct Note {
  double beat;
  double beats;
  int midi;
};

}  // namespace

Track MusicLoop() {
  // 8 bars of 4/4 at 80 beats a minute: 24 seconds that repeat without a seam.
  const double beat = 60.0 / 80.0;
  const int bars = 8;
  Track t(bars * 4 * beat, true);

  // Chords, one a bar: Cmaj7 Am7 Fmaj7 G | Cmaj7 Em7 Fmaj7 Gsus4.
  const std::vector<std::vector<int>> chords = {
      {60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 67},
      {60, 64, 67, 71}, {52, 55, 59, 62}, {53, 57, 60, 64}, {55, 60, 62, 67},
  };
  const int bass[8] = {48, 45, 41, 43, 48, 40, 41, 43};
  for (int bar = 0; bar < bars; ++bar) {
    double start = bar * 4 * beat;
    for (int n : chords[static_cast<size_t>(bar)]) {
      // Pads overlap into the next bar a little; the loop wraps the last one
      // round.
      AddPad(t, start, MidiToHz(n), 4 * beat + 0.35, 0.07);
    }
    AddTone(t, start, MidiToHz(bass[bar]), 2 * beat, 0.34, {{1, 1, 0.9}, {2, 0.25, 0.4}}, 0.01);
    AddTone(t, start + 2 * beat, MidiToHz(bass[bar]), 2 * beat, 0.26, {{1, 1, 0.9}, {2, 0.25, 0.4}}, 0.01);
    // From the fifth bar a quiet broken-chord figure in eighths adds motion.
    if (bar >= 4) {
      const std::vector<int>& c = chords[static_cast<size_t>(bar)];
      for (int k = 0; k < 8; ++k) {
        int n = c[static_cast<size_t>((k % 4 == 3) ? 1 : k % 4)] + 12;
        AddTone(t, start + k * beat / 2, MidiToHz(n), 0.5, 0.07, MarimbaPartials(), 0.003);
      }
    }
    // A shaker on the off-beats, barely there.
    for (int k = 0; k < 4; ++k) {
      AddNoise(t, start + (k + 0.5) * beat, 0.07, 0.022, 0.55, 100 + bar * 4 + k);
    }
  }

  // The tune, on a soft bell, in C major pentatonic with the chord tones under
  // it.
  const Note melody[] = {
      {0, 1, 76},      {1, 1, 79},    {2, 1.5, 84},    {3.5, 0.5, 83}, {4, 1, 81},    {5, 1, 79},
      {6, 2, 76},      {8, 1, 77},    {9, 1, 81},      {10, 1, 84},    {11, 1, 81},   {12, 1.5, 79},
      {13.5, 0.5, 81}, {14, 1, 79},   {15, 1, 74},     {16, 1, 76},    {17, 1, 79},   {18, 1, 83},
      {19, 1, 84},     {20, 1.5, 86}, {21.5, 0.5, 84}, {22, 1, 83},    {23, 1, 79},   {24, 1, 81},
      {25, 1, 84},     {26, 1, 81},   {27, 1, 77},     {28, 2, 79},    {30, 1.5, 74},
  };
  for (const Note& n : melody) {
    double len = n.beats * beat + 0.6;
    AddTone(t, n.beat * beat, MidiToHz(n.midi), len, 0.2, BellPartials(), 0.006);
    AddTone(t, n.beat * beat, MidiToHz(n.midi - 12), len, 0.06, MarimbaPartials(), 0.004);
  }
  LowPass(t, 6500);
  Reverb(t, 0.4, 1.6);
  Normalize(t, -6.0);
  return t;
}

}  // namespace artgen
