// Sound synthesis for the placeholder pack: oscillators, noise, envelopes, filters, a
// tiny formant voice and a mixing track. Everything runs at 22050 Hz in mono floats.
//
// Loops are built on a circular track: whatever rings past the end of the loop wraps to
// its start, and noise is filtered around the circle, so the last sample leads smoothly
// into the first and the loop needs no fade at its seam.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Random.h"

namespace assetgen {

using Samples = std::vector<float>;

constexpr double kRate = 22050.0;

size_t sampleCount(double seconds);

// --- sources -----------------------------------------------------------------------------
enum class Wave { Sine, Triangle, Square, Saw };
// A tone whose frequency glides exponentially from f0 to f1 over its length.
Samples sweep(double seconds, double f0, double f1, Wave wave = Wave::Sine);
// A bell-like note (partials 1, 2, 3 with their own decay): music box and chimes.
Samples bell(double seconds, double freq, double decaySeconds);
// A soft sine note with a gentle attack and a long decay.
Samples softNote(double seconds, double freq, double decaySeconds);
// A plucked string (Karplus-Strong).
Samples pluck(double seconds, double freq, Rng& rng);
Samples noise(double seconds, Rng& rng);
Samples noise(size_t count, Rng& rng);

// --- shaping -----------------------------------------------------------------------------
// Linear attack, then exponential decay with time constant `decay` seconds.
void envelope(Samples& s, double attack, double decay);
// Linear fade in and fade out at the ends (one-shots only; loops never fade).
void fadeEnds(Samples& s, double fadeIn, double fadeOut);
// Multiplies sample i by f(i / rate).
void modulate(Samples& s, const std::function<double(double)>& f);
void gain(Samples& s, double g);
// Scales so the loudest sample is `peak`.
void normalize(Samples& s, double peak);

// --- filters (RBJ biquads); the circular forms filter a loop around its seam ------------
void lowpass(Samples& s, double cutoff, double q = 0.707);
void highpass(Samples& s, double cutoff, double q = 0.707);
void bandpass(Samples& s, double centre, double q);
void lowpassCircular(Samples& s, double cutoff, double q = 0.707);
void highpassCircular(Samples& s, double cutoff, double q = 0.707);
void bandpassCircular(Samples& s, double centre, double q);
// Noise through a band-pass whose centre follows `centreAt(t)`; for whooshes and zips.
Samples sweptNoise(double seconds, const std::function<double(double)>& centreAt, double q, Rng& rng);

// --- voice -------------------------------------------------------------------------------
// One syllable of the formant voice: an optional consonant, then a vowel that may glide
// into a second vowel, with the pitch gliding from f0Start to f0End.
struct Syllable {
    std::string consonant;  // "", "s", "sh", "t", "d", "k", "m", "n", "l", "y", "w", "h", "ch", "ts"
    char vowel = 'a';       // a e i I o u U (see Synth.cpp), glides to `vowelEnd` if set
    char vowelEnd = 0;
    double seconds = 0.2;
    double f0Start = 280, f0End = 280;
    std::string coda;  // a consonant after the vowel: "", "s", "ch", "t", "ts"
    double vibrato = 0;  // depth as a fraction of f0 (babies wobble)
    double gap = 0.03;   // silence after the syllable
};
Samples voice(const std::vector<Syllable>& syllables);

// --- mixing ------------------------------------------------------------------------------
// A fixed-length buffer that sounds are mixed into. A circular track wraps anything that
// runs past its end back to its start (for loops).
class Track {
public:
    Track(double seconds, bool circular);
    Track(size_t count, bool circular);
    void add(double atSeconds, const Samples& s, double g = 1.0);
    Samples& samples() { return buf_; }
    // The mix, normalised to `peak`.
    Samples finish(double peak);

private:
    Samples buf_;
    bool circular_;
};

// A note name like "C4", "F#5", "Bb3" to its frequency (A4 = 440 Hz).
double noteFrequency(const std::string& name);

}  // namespace assetgen
