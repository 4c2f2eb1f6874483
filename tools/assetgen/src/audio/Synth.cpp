// Sound synthesis primitives: oscillators, noise, envelopes, biquad filters, the formant
// voice and the (optionally circular) mixing track.
#include "audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The history is kept in double even though samples are float, which limits rounding build-up in
// the feedback terms. With the default coefficients a sample passes through unchanged.
// Coefficients and history are separate fields, so one can be replaced without disturbing the
// other.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    float step(float x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return float(y);
    }
};

enum class FilterKind { Low, High, Band };

// Writes only the five coefficients and leaves the filter history alone. The clamp keeps the
// frequency between 20 Hz and 45% of the sample rate, so alpha stays positive and the filter stays
// stable; `q` must be above zero. The band shape has a gain of 1 at its centre.
void design(Biquad& f, FilterKind kind, double freq, double q) {
    freq = std::clamp(freq, 20.0, kRate * 0.45);
    double w0 = 2 * kPi * freq / kRate, c = std::cos(w0), alpha = std::sin(w0) / (2 * q);
    double a0 = 1 + alpha;
    double b0, b1, b2;
    switch (kind) {
        case FilterKind::Low: b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2; break;
        case FilterKind::High: b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2; break;
        default: b0 = alpha; b1 = 0; b2 = -alpha; break;
    }
    // Everything is divided by a0 because `step` assumes a leading feedback coefficient of 1.
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = -2 * c / a0;
    f.a2 = (1 - alpha) / a0;
}

void runFilter(Samples& s, FilterKind kind, double freq, double q) {
    Biquad f;
    design(f, kind, freq, q);
    for (float& x : s) x = f.step(x);
}

// Filters a loop as if it repeated forever: one warm-up lap, then the kept lap, whose
// start continues exactly from where the warm-up lap ended.
void runCircular(Samples& s, FilterKind kind, double freq, double q) {
    Biquad f;
    design(f, kind, freq, q);
    // The output of this lap is thrown away and `s` stays untouched; only the filter history
    // matters.
    for (float x : s) f.step(x);
    for (float& x : s) x = f.step(x);
}

// `phase` counts cycles, not radians, and may grow without limit because only its fraction is
// used. The triangle starts at -1, passes 0 at a quarter cycle and peaks at 1 at the half; the
// square stops at 0.8 either way.
double wave(Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(2 * kPi * p);
        case Wave::Triangle: return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Square: return p < 0.5 ? 0.8 : -0.8;
        default: return 2 * p - 1;
    }
}

// --- the formant voice ---------------------------------------------------------------------

struct Formants {
    // Three resonance centres in Hz, and an overall loudness factor.
    double f1, f2, f3, amp;
};

// Case matters: 'i' and 'I' are different vowels. A letter not listed falls back to "uh".
Formants vowelFormants(char v) {
    switch (v) {
        case 'a': return {800, 1250, 2600, 1.0};   // "ah"
        case 'e': return {560, 1850, 2600, 1.0};   // "eh"
        case 'i': return {300, 2300, 3000, 0.9};   // "ee"
        case 'I': return {420, 2000, 2650, 0.95};  // "ih"
        case 'o': return {520, 900, 2450, 1.0};    // "oh"
        case 'u': return {330, 850, 2300, 0.85};   // "oo"
        default: return {640, 1200, 2500, 1.0};    // 'U': "uh"
    }
}

// A formant target at `t` seconds from the start of a voiced stretch.
struct Key {
    double t;
    Formants f;
};

Formants lerp(const Formants& a, const Formants& b, double t) {
    return {a.f1 + (b.f1 - a.f1) * t, a.f2 + (b.f2 - a.f2) * t, a.f3 + (b.f3 - a.f3) * t,
            a.amp + (b.amp - a.amp) * t};
}

// Needs at least one key, in ascending time. Before the first key and after the last the end
// values are held; in between they are blended linearly. With f1 going from 260 at 0 s to 800 at
// 0.07 s, t = 0.035 gives 530.
Formants at(const std::vector<Key>& keys, double t) {
    if (t <= keys.front().t) return keys.front().f;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t)
            return lerp(keys[i - 1].f, keys[i].f, (t - keys[i - 1].t) / std::max(1e-6, keys[i].t - keys[i - 1].t));
    return keys.back().f;
}

// A voiced stretch: harmonics of the glottal pitch weighted by the formant resonances.
Samples voiced(double seconds, double f0a, double f0b, double vibrato, const std::vector<Key>& keys) {
    size_t n = sampleCount(seconds);
    Samples out(n);
    double phase = 0;
    std::vector<double> amps;
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate, u = seconds > 0 ? t / seconds : 0;
        // The glide is geometric, so equal times cover equal musical intervals: from 200 to 400 Hz
        // the midpoint is about 283 Hz, not 300. Both pitches must be above zero. `vibrato` is a
        // fraction of the pitch, swinging 5.5 times a second.
        double f0 = f0a * std::pow(f0b / f0a, u) * (1 + vibrato * std::sin(2 * kPi * 5.5 * t));
        // The costly weights are refreshed only every 64 samples, about 3 ms; sample 0 always
        // fills them before their first use. Harmonics stop near 4800 Hz, so a 240 Hz pitch gets
        // 20 of them, all well below half the sample rate.
        if (i % 64 == 0) {
            Formants f = at(keys, t);
            int harmonics = std::max(1, int(4800 / f0));
            amps.assign(size_t(harmonics), 0);
            for (int h = 1; h <= harmonics; ++h) {
                double fh = h * f0, a = 0;
                // Each term peaks when the harmonic sits on the formant and falls to half at the
                // stated width, here 90 Hz away.
                a += 1.0 / (1 + std::pow((fh - f.f1) / 90, 2));
                a += 0.7 / (1 + std::pow((fh - f.f2) / 120, 2));
                a += 0.3 / (1 + std::pow((fh - f.f3) / 160, 2));
                amps[size_t(h - 1)] = f.amp * a / std::pow(h, 0.4);
            }
        }
        // Phase is accumulated rather than computed from `t`, so a moving pitch causes no jumps.
        // Wrapping it to one cycle is harmless because every harmonic is a whole multiple of it.
        phase += f0 / kRate;
        double p = 2 * kPi * (phase - std::floor(phase)), v = 0;
        for (size_t h = 0; h < amps.size(); ++h) v += amps[h] * std::sin(double(h + 1) * p);
        out[i] = float(v * 0.25);
    }
    // The huge decay time makes the exponential practically 1, leaving just the 25 ms attack.
    envelope(out, 0.025, 1e9);
    fadeEnds(out, 0, std::min(0.06, seconds * 0.3));
    return out;
}

// Builds its own generator from `seed`, so equal arguments give equal samples. Each fade is capped
// at a third of the length so that the two cannot overlap: at 0.03 s both last 10 ms.
Samples hiss(double seconds, FilterKind kind, double freq, double q, double level, uint64_t seed) {
    Rng rng(seed);
    Samples s = noise(seconds, rng);
    runFilter(s, kind, freq, q);
    gain(s, level);
    fadeEnds(s, std::min(0.015, seconds / 3), std::min(0.03, seconds / 3));
    return s;
}

// The unvoiced sound of a consonant ("s", "sh", "t", ...), or nothing for voiced ones.
Samples unvoiced(const std::string& c, uint64_t seed) {
    Samples s;
    auto append = [&s](const Samples& more) { s.insert(s.end(), more.begin(), more.end()); };
    if (c == "s") append(hiss(0.09, FilterKind::High, 4500, 0.7, 0.5, seed));
    if (c == "sh") append(hiss(0.11, FilterKind::Band, 2600, 1.2, 0.9, seed));
    // A short silence stands for the closed mouth before the burst. The order of these tests is
    // the order of the sound: "ts" becomes 25 ms of silence, a 30 ms burst and a 70 ms hiss, which
    // uses `seed + 1` so it does not reuse the burst's noise.
    if (c == "ch" || c == "t" || c == "ts" || c == "k") append(Samples(sampleCount(0.025), 0.0f));
    if (c == "ch") append(hiss(0.08, FilterKind::Band, 2800, 1.2, 1.0, seed));
    if (c == "t" || c == "ts") append(hiss(0.03, FilterKind::High, 3500, 0.7, 0.9, seed));
    if (c == "ts") append(hiss(0.07, FilterKind::High, 4500, 0.7, 0.5, seed + 1));
    if (c == "k") append(hiss(0.035, FilterKind::Band, 1800, 1.5, 1.2, seed));
    if (c == "h") append(hiss(0.07, FilterKind::Band, 1300, 0.6, 0.4, seed));
    return s;
}

// Formants of the voiced consonants that lead into a vowel.
bool voicedOnset(const std::string& c, Formants* f, double* seconds) {
    static const std::map<std::string, Formants> onsets = {
        {"m", {260, 1100, 2300, 0.35}}, {"n", {260, 1500, 2500, 0.35}},
        {"l", {360, 1100, 2500, 0.6}},  {"y", {280, 2300, 3000, 0.6}},
        {"w", {300, 700, 2200, 0.6}},   {"d", {300, 1700, 2600, 0.3}}};
    auto it = onsets.find(c);
    // The outputs stay unwritten here, so the caller must set its own lead time beforehand.
    if (it == onsets.end()) return false;
    *f = it->second;
    *seconds = c == "d" ? 0.035 : 0.07;
    return true;
}

}  // namespace

// Rounds to the nearest sample and turns negative times into 0.
size_t sampleCount(double seconds) { return size_t(std::max(0.0, std::round(seconds * kRate))); }

// The pitch moves geometrically and reaches `f1` on the last sample; 200 to 800 Hz passes 400
// halfway. Both frequencies must be above zero.
Samples sweep(double seconds, double f0, double f1, Wave w) {
    size_t n = sampleCount(seconds);
    Samples out(n);
    double phase = 0;
    for (size_t i = 0; i < n; ++i) {
        double u = n > 1 ? double(i) / double(n - 1) : 0;
        phase += f0 * std::pow(f1 / f0, u) / kRate;
        out[i] = float(wave(w, phase));
    }
    return out;
}

// Three partials, the highest slightly off a whole multiple; the higher ones die away sooner. The
// 4 ms ramp starts the note from silence. The sum may exceed 1, so callers set the level.
Samples bell(double seconds, double freq, double decaySeconds) {
    size_t n = sampleCount(seconds);
    Samples out(n);
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate;
        double v = std::sin(2 * kPi * freq * t) * std::exp(-t / decaySeconds) +
                   0.35 * std::sin(2 * kPi * 2 * freq * t) * std::exp(-t / (decaySeconds * 0.5)) +
                   0.12 * std::sin(2 * kPi * 3.01 * freq * t) * std::exp(-t / (decaySeconds * 0.3));
        out[i] = float(v * std::min(1.0, t / 0.004));
    }
    return out;
}

Samples softNote(double seconds, double freq, double decaySeconds) {
    size_t n = sampleCount(seconds);
    Samples out(n);
    for (size_t i = 0; i < n; ++i) {
        double t = i / kRate;
        double v = std::sin(2 * kPi * freq * t) + 0.18 * std::sin(2 * kPi * 2 * freq * t);
        out[i] = float(v * std::min(1.0, t / 0.03) * std::exp(-t / decaySeconds));
    }
    return out;
}

// A ring of noise one period long is replayed, and each pass averages neighbouring values, so high
// frequencies fade first and a pitched string tone remains. The period is a whole number of
// samples, so pitch is approximate: 440 Hz uses 50 samples. `rng` advances, so successive plucks
// differ.
Samples pluck(double seconds, double freq, Rng& rng) {
    size_t n = sampleCount(seconds);
    size_t period = std::max<size_t>(2, size_t(std::lround(kRate / freq)));
    std::vector<double> ring(period);
    for (double& v : ring) v = rng.bipolar();
    Samples out(n);
    for (size_t i = 0; i < n; ++i) {
        size_t k = i % period;
        double next = 0.996 * 0.5 * (ring[k] + ring[(k + 1) % period]);
        out[i] = float(ring[k]);
        ring[k] = next;
    }
    return out;
}

Samples noise(size_t count, Rng& rng) {
    Samples out(count);
    for (float& x : out) x = float(rng.bipolar());
    return out;
}

Samples noise(double seconds, Rng& rng) { return noise(sampleCount(seconds), rng); }

// Rises linearly over `attack` seconds, then falls to about 37% in each further `decay` seconds.
// An attack of 0 starts at full level; `decay` must be above zero.
void envelope(Samples& s, double attack, double decay) {
    for (size_t i = 0; i < s.size(); ++i) {
        double t = i / kRate;
        double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
        s[i] = float(s[i] * a * std::exp(-std::max(0.0, t - attack) / decay));
    }
}

// With a nonzero fade the outermost sample becomes exactly 0. Fades longer than the sound are cut
// to its length, and where the two overlap both factors apply.
void fadeEnds(Samples& s, double fadeIn, double fadeOut) {
    size_t in = std::min(s.size(), sampleCount(fadeIn)), out = std::min(s.size(), sampleCount(fadeOut));
    for (size_t i = 0; i < in; ++i) s[i] = float(s[i] * double(i) / double(in));
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] = float(s[s.size() - 1 - i] * double(i) / double(out));
}

void modulate(Samples& s, const std::function<double(double)>& f) {
    for (size_t i = 0; i < s.size(); ++i) s[i] = float(s[i] * f(i / kRate));
}

void gain(Samples& s, double g) {
    for (float& x : s) x = float(x * g);
}

// Scales quiet sounds up as well as loud ones down; silence is left alone to avoid dividing by
// zero.
void normalize(Samples& s, double peak) {
    float m = 0;
    for (float x : s) m = std::max(m, std::abs(x));
    if (m > 0) gain(s, peak / m);
}

void lowpass(Samples& s, double cutoff, double q) { runFilter(s, FilterKind::Low, cutoff, q); }
void highpass(Samples& s, double cutoff, double q) { runFilter(s, FilterKind::High, cutoff, q); }
void bandpass(Samples& s, double centre, double q) { runFilter(s, FilterKind::Band, centre, q); }
void lowpassCircular(Samples& s, double cutoff, double q) { runCircular(s, FilterKind::Low, cutoff, q); }
void highpassCircular(Samples& s, double cutoff, double q) { runCircular(s, FilterKind::High, cutoff, q); }
void bandpassCircular(Samples& s, double centre, double q) { runCircular(s, FilterKind::Band, centre, q); }

Samples sweptNoise(double seconds, const std::function<double(double)>& centreAt, double q, Rng& rng) {
    Samples s = noise(seconds, rng);
    Biquad f;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i % 32 == 0) {
            Biquad next;
            design(next, FilterKind::Band, centreAt(i / kRate), q);
            // Only the coefficients are copied: assigning the whole filter would clear its history
            // and break the signal every 32 samples.
            f.b0 = next.b0; f.b1 = next.b1; f.b2 = next.b2; f.a1 = next.a1; f.a2 = next.a2;
        }
        s[i] = f.step(s[i]);
    }
    return s;
}

// Each syllable is joined as unvoiced onset, voiced body, coda and gap. The seed starts fixed and
// advances twice per syllable whatever the consonants are, so changing one leaves the noise of
// later syllables as it was. A consonant known to neither helper adds no sound.
Samples voice(const std::vector<Syllable>& syllables) {
    Samples out;
    uint64_t seed = 7;
    for (const Syllable& sy : syllables) {
        Samples onset = unvoiced(sy.consonant, seed++);
        out.insert(out.end(), onset.begin(), onset.end());

        Formants v0 = vowelFormants(sy.vowel), v1 = sy.vowelEnd ? vowelFormants(sy.vowelEnd) : v0;
        std::vector<Key> keys;
        Formants lead;
        double leadSeconds = 0;
        if (voicedOnset(sy.consonant, &lead, &leadSeconds)) {
            keys.push_back({0, lead});
            keys.push_back({leadSeconds, v0});
        } else {
            keys.push_back({0, v0});
        }
        // The vowel is held for the first 35% of its time, then glides to `v1`. For "m" with a 0.3
        // s vowel the keys fall at 0, 0.07, 0.175 and 0.37 s.
        keys.push_back({leadSeconds + sy.seconds * 0.35, v0});
        keys.push_back({leadSeconds + sy.seconds, v1});
        Samples body = voiced(leadSeconds + sy.seconds, sy.f0Start, sy.f0End, sy.vibrato, keys);
        out.insert(out.end(), body.begin(), body.end());

        Samples coda = unvoiced(sy.coda, seed++);
        out.insert(out.end(), coda.begin(), coda.end());
        out.insert(out.end(), sampleCount(sy.gap), 0.0f);
    }
    return out;
}

Track::Track(double seconds, bool circular) : Track(sampleCount(seconds), circular) {}

Track::Track(size_t count, bool circular) : buf_(count, 0.0f), circular_(circular) {}

// Sums into what is already there. In a 100-sample track, 20 samples added at 90 wrap their last
// ten to the start when circular, and lose them otherwise. The empty check also protects the
// modulo from a zero size.
void Track::add(double atSeconds, const Samples& s, double g) {
    if (buf_.empty()) return;
    size_t start = sampleCount(atSeconds);
    for (size_t i = 0; i < s.size(); ++i) {
        size_t k = start + i;
        if (circular_)
            k %= buf_.size();
        else if (k >= buf_.size())
            break;
        buf_[k] = float(buf_[k] + s[i] * g);
    }
}

// Scales the track's own buffer and returns a copy, so anything added afterwards mixes with the
// scaled sound.
Samples Track::finish(double peak) {
    normalize(buf_, peak);
    return buf_;
}

// Counts semitones from A4 = 440 Hz: "F#3" is -4 + 1 - 12 = -15, about 185 Hz. Names under two
// characters or with an unknown letter give 440.
double noteFrequency(const std::string& name) {
    static const std::map<char, int> steps = {{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4},
                                              {'G', -2}, {'A', 0},  {'B', 2}};
    if (name.size() < 2 || !steps.count(name[0])) return 440;
    int semis = steps.at(name[0]);
    size_t i = 1;
    if (name[i] == '#') { ++semis; ++i; }
    else if (name[i] == 'b') { --semis; ++i; }
    // One digit is read as the octave; without it, as in "Bb", octave 4 is used.
    int octave = i < name.size() ? name[i] - '0' : 4;
    return 440.0 * std::pow(2.0, (semis + 12 * (octave - 4)) / 12.0);
}

}  // namespace assetgen
