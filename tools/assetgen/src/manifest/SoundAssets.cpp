// Rows for every sound the game plays, each with its synthesis recipe. The ".mp3" paths
// get WAV content too: the engine recognises sounds by content, not by name. The sounds
// named after words (praise and "ouch") also carry the words espeak-ng says instead.
//
// Looping sounds are built on circular tracks whose length is a whole number of the
// sound's own period (beats, strokes, wails), so the loop seam needs no fade.
#include <cmath>
#include <string>
#include <vector>

#include "Manifest.h"
#include "audio/Synth.h"

namespace assetgen {

namespace {

// Builds the game's sounds from code and registers them as manifest rows. Small recipes make
// layers from sweeps, noise, bells or voice syllables, shape them, place them on a Track at times
// in seconds and scale the mix to a peak level. addSoundAssets ties the recipes to paths and then
// wraps the one-shots in a short fade, so a recipe runs when its row's synth is called, not at
// registration. Random draws come from generators with fixed seeds, local to a recipe, so recipes
// share no state and can be changed one at a time.
constexpr double kPi = 3.14159265358979323846;
// Loops and music sit below the effects because they play on under them. Some recipes scale these
// further: the beeps end at 0.7 * 0.8 = 0.56 and the surgical buzz at 0.5 * 0.7 = 0.35.
constexpr double kEffectPeak = 0.7, kLoopPeak = 0.5, kMusicPeak = 0.45;

// --- short effects ---------------------------------------------------------------------------

Samples tick(double f0, double f1, uint64_t seed) {
    // A falling tone gives the tick its body and a much shorter noise burst its hard edge. The
    // result is left unscaled because the callers mix it with other layers and set the peak
    // themselves.
    Samples s = sweep(0.05, f0, f1);
    envelope(s, 0.001, 0.012);
    Rng rng(seed);
    Samples n = noise(0.012, rng);
    highpass(n, 3000);
    envelope(n, 0, 0.003);
    Track t(0.06, false);
    t.add(0, s, 0.8);
    t.add(0, n, 0.4);
    return t.samples();
}

Samples click() {
    Track t(0.06, false);
    t.add(0, tick(2400, 1500, 1));
    return t.finish(kEffectPeak);
}

Samples buttonClick() {
    Track t(0.12, false);
    t.add(0, tick(1500, 1000, 2));
    // The second tick is higher and softer. It lasts 0.06 s, so it ends at 0.11 s, inside the 0.12
    // s track.
    t.add(0.05, tick(1900, 1300, 3), 0.8);
    return t.finish(kEffectPeak);
}

Samples sparkle() {
    Track t(0.9, false);
    const char* notes[] = {"C6", "E6", "G6", "C7", "E7"};
    // Notes start 60 ms apart but ring for 0.55 s, so they pile up into a chord. The last starts
    // at 0.24 s and ends at 0.79 s, within the 0.9 s track.
    for (int i = 0; i < 5; ++i) t.add(i * 0.06, bell(0.55, noteFrequency(notes[i]), 0.22), 0.6);
    Rng rng(4);
    Samples shimmer = noise(0.5, rng);
    highpass(shimmer, 7000);
    envelope(shimmer, 0.05, 0.15);
    t.add(0.05, shimmer, 0.15);
    return t.finish(kEffectPeak);
}

Samples whoosh() {
    const double len = 0.5;
    Rng rng(5);
    Samples s = sweptNoise(len, [len](double t) { return 300 + 2200 * std::sin(kPi * t / len); }, 1.2, rng);
    // Loudness follows the same half sine as the filter, so the sound is loudest when it is
    // brightest, 2500 Hz at 0.25 s. The sine must not go negative: pow with exponent 1.5 would
    // return NaN, so t has to stay within 0..len.
    modulate(s, [len](double t) { return std::pow(std::sin(kPi * t / len), 1.5); });
    normalize(s, kEffectPeak);
    return s;
}

Samples crunch(uint64_t seed) {
    Rng rng(seed);
    Samples s = noise(0.13, rng);
    bandpass(s, 1800, 0.8);
    // Grainy: each 6 ms grain gets its own loudness.
    std::vector<double> grains(40);
    // These draws continue the generator that made the noise, so changing the noise length changes
    // the grain pattern as well.
    for (double& g : grains) g = 0.3 + 0.7 * rng.uniform();
    // At t = 0.05 s the index is 8. The 40 grains cover 0.24 s, more than the 0.13 s of noise, so
    // the modulo matters only if the crunch is made longer.
    modulate(s, [&grains](double t) { return grains[size_t(t / 0.006) % grains.size()]; });
    envelope(s, 0.004, 0.05);
    Samples thud = sweep(0.06, 140, 90);
    envelope(thud, 0.002, 0.02);
    Track t(0.13, false);
    t.add(0, s);
    t.add(0, thud, 0.5);
    return t.samples();
}

Samples eating() {
    Track t(0.95, false);
    // A different seed per bite keeps the three from sounding like copies. The peak is set once
    // for the whole mix, so their differences in loudness survive.
    for (int i = 0; i < 3; ++i) t.add(i * 0.3, crunch(10 + i));
    return t.finish(kEffectPeak);
}

Samples drinking() {
    Track t(1.0, false);
    for (int i = 0; i < 3; ++i) {
        Samples gulp = sweep(0.13, 210 + i * 15, 520 + i * 20);
        envelope(gulp, 0.01, 0.05);
        t.add(i * 0.3, gulp);
    }
    return t.finish(kEffectPeak);
}

Samples fan() {
    const double len = 2.5;
    Rng rng(6);
    Samples air = noise(len, rng);
    lowpass(air, 900);
    // Fourteen swings a second between 0.65 and 1.35 of the level give the beat of the blades.
    modulate(air, [](double t) { return 1 + 0.35 * std::sin(2 * kPi * 14 * t); });
    Samples hum = sweep(len, 118, 122, Wave::Saw);
    lowpass(hum, 500);
    Track t(len, false);
    t.add(0, air);
    t.add(0, hum, 0.3);
    Samples s = t.finish(kEffectPeak);
    // Applied after the level is set, so the steady middle keeps its loudness while the fan spins
    // up over 0.3 s and down over 0.4 s.
    fadeEnds(s, 0.3, 0.4);
    return s;
}

Samples thermometerBeeps() {
    Track t(0.7, false);
    for (int i = 0; i < 3; ++i) {
        Samples beep = sweep(0.1, 2900, 2900, Wave::Square);
        lowpass(beep, 6000);
        // A square wave jumps straight to full level, so each beep needs its own ramps; the fade
        // added in addSoundAssets reaches just the ends of the whole sound.
        fadeEnds(beep, 0.004, 0.01);
        t.add(i * 0.22, beep);
    }
    return t.finish(kEffectPeak * 0.8);
}

Samples injectionPush() {
    Rng rng(7);
    Samples hiss = noise(0.4, rng);
    bandpass(hiss, 3500, 2);
    envelope(hiss, 0.02, 0.12);
    Samples squish = sweep(0.2, 320, 150);
    envelope(squish, 0.01, 0.06);
    Track t(0.4, false);
    t.add(0, hiss);
    t.add(0.02, squish, 0.4);
    return t.finish(kEffectPeak);
}

Samples doorAndChime() {
    Rng rng(8);
    Samples door = sweptNoise(0.6, [](double t) { return 400 + 900 * t; }, 0.9, rng);
    // The half sine is zero at both ends of the 0.6 s swish, so the door needs no further fade
    // before the chime enters over its tail at 0.55 s.
    modulate(door, [](double t) { return std::sin(kPi * t / 0.6); });
    Track t(1.8, false);
    t.add(0, door, 0.7);
    t.add(0.55, bell(0.9, noteFrequency("E5"), 0.35));
    // This bell ends at 0.9 + 0.9 = 1.8 s, exactly the track's length: a longer ring or a later
    // start needs a longer track.
    t.add(0.9, bell(0.9, noteFrequency("C5"), 0.4));
    return t.finish(kEffectPeak);
}

Samples pop() {
    Samples s = sweep(0.12, 900, 240);
    envelope(s, 0.002, 0.035);
    Track t(0.2, false);
    t.add(0, s);
    t.add(0.01, bell(0.15, 1800, 0.03), 0.3);
    return t.finish(kEffectPeak);
}

Samples pluckSound() {
    Rng rng(9);
    Samples s = pluck(0.6, noteFrequency("G4"), rng);
    lowpass(s, 3000);
    // The attack stays sharp here and only the tail is faded; addSoundAssets later adds its own 2
    // ms ramp at the start.
    fadeEnds(s, 0, 0.05);
    normalize(s, kEffectPeak);
    return s;
}

Samples scissors() {
    Track t(0.45, false);
    for (int i = 0; i < 2; ++i) {
        Rng rng(20 + i);
        Samples snip = noise(0.05, rng);
        highpass(snip, 3000);
        envelope(snip, 0.001, 0.015);
        t.add(i * 0.2, snip);
        t.add(i * 0.2, bell(0.2, 3200, 0.04), 0.4);
    }
    return t.finish(kEffectPeak);
}

Samples stitch() {
    Rng rng(11);
    Samples zip = sweptNoise(0.18, [](double t) { return 1500 + 3000 * t / 0.18; }, 3, rng);
    envelope(zip, 0.01, 0.08);
    Track t(0.3, false);
    t.add(0, zip);
    // The zip ends at 0.18 s, so the tick falls just after it, as the thread pulling tight.
    t.add(0.2, tick(2000, 1400, 12), 0.6);
    return t.finish(kEffectPeak);
}

Samples sucking() {
    Rng rng(13);
    // The absolute value folds the 1.5 Hz sine into three swells a second, moving the filter
    // between 500 and 1400 Hz.
    Samples s = sweptNoise(0.9, [](double t) { return 500 + 900 * std::abs(std::sin(2 * kPi * 1.5 * t)); }, 2, rng);
    modulate(s, [](double t) { return 1 + 0.5 * std::sin(2 * kPi * 16 * t); });
    fadeEnds(s, 0.05, 0.15);
    normalize(s, kEffectPeak);
    return s;
}

Samples softPop() {
    Samples s = sweep(0.1, 600, 300);
    envelope(s, 0.003, 0.03);
    Rng rng(14);
    Samples n = noise(0.05, rng);
    lowpass(n, 1500);
    envelope(n, 0.002, 0.015);
    Track t(0.15, false);
    t.add(0, s);
    t.add(0, n, 0.4);
    return t.finish(kEffectPeak * 0.8);
}

Samples bloop() {
    Samples a = sweep(0.12, 250, 900), b = sweep(0.1, 400, 1200);
    envelope(a, 0.005, 0.05);
    envelope(b, 0.005, 0.04);
    Track t(0.4, false);
    t.add(0, a);
    t.add(0.15, b, 0.5);
    return t.finish(kEffectPeak);
}

// --- voices ----------------------------------------------------------------------------------

Samples speech(const std::vector<Syllable>& syllables, double peak = kEffectPeak) {
    // The level is set last because filtering changes the peak; this way voices match the effects
    // whatever their syllables.
    Samples s = voice(syllables);
    lowpass(s, 5000);
    normalize(s, peak);
    return s;
}

Samples giggle(bool laugh) {
    std::vector<Syllable> sy;
    for (int i = 0; i < (laugh ? 6 : 5); ++i) {
        // The laugh falls from 540 to 415 Hz over six syllables, while the giggle climbs from 470
        // to 550 Hz over five.
        double f = laugh ? 540 - i * 25 : 470 + i * 20;
        sy.push_back({"h", laugh ? 'a' : 'i', 0, laugh ? 0.1 : 0.08, f, f - 20, "", 0.02, 0.05});
    }
    return speech(sy);
}

// A baby's wail, "waaah", for the crying loops.
std::vector<Syllable> wail(double seconds, double f0) {
    // The first syllable slides up to f0 and the second holds the cry while its pitch sags. For f0
    // = 460 the path is about 377, 460, then 391 Hz.
    return {{"w", 'a', 0, 0.15, f0 * 0.82, f0, "", 0.02, 0}, {"", 'a', 'e', seconds, f0, f0 * 0.85, "", 0.045, 0.02}};
}

// Without sobs the positions follow len, but the sobs sit at fixed times, the last at 1.68 s, so a
// loop with sobs shorter than about 1.8 s has no room for them.
Samples cryLoop(double len, double f0, bool sobs) {
    Track t(len, true);
    Samples w = voice(wail(sobs ? 1.0 : 0.75, f0));
    lowpass(w, 5000);
    t.add(0.05, w);
    if (sobs) {
        Samples sob = voice({{"h", 'U', 0, 0.1, f0 * 0.9, f0 * 0.8, "", 0.03, 0}});
        t.add(1.45, sob, 0.7);
        t.add(1.68, sob, 0.6);
    } else {
        // Half a loop after the first wail, so the spacing stays even across the seam: at 2.4 s a
        // wail starts every 1.2 s.
        t.add(len / 2 + 0.05, w, 0.9);
    }
    return t.finish(kLoopPeak);
}

// --- loops -----------------------------------------------------------------------------------

Samples heartbeat() {
    // Two beats at 72 a minute: 5/3 s, exactly 36750 samples.
    Track t(size_t(36750), true);
    for (int beat = 0; beat < 2; ++beat) {
        // The second beat starts 18375 samples in, 0.833 s or one beat at 72 a minute. Writing
        // 36750.0 keeps the divisions in floating point.
        double at = beat * 36750.0 / 2 / kRate;
        Samples lub = sweep(0.14, 62, 48), dub = sweep(0.11, 78, 60);
        envelope(lub, 0.006, 0.045);
        envelope(dub, 0.006, 0.035);
        t.add(at, lub);
        t.add(at + 0.28, dub, 0.7);
    }
    return t.finish(kLoopPeak);
}

// Filtered noise around the loop, shaped by a strictly periodic envelope.
Samples noiseLoop(double len, uint64_t seed, double lowCut, double highCut, const std::function<double(double)>& shape) {
    // The filters run around the loop so that its end joins its start. The shape must complete a
    // whole number of cycles in len, or the level jumps at the seam. Nothing is scaled here;
    // callers set the peak.
    Rng rng(seed);
    Samples s = noise(sampleCount(len), rng);
    // A cutoff of 0 means that filter is skipped, as pump does for the low cut.
    if (lowCut > 0) highpassCircular(s, lowCut);
    if (highCut > 0) lowpassCircular(s, highCut);
    modulate(s, shape);
    return s;
}

Samples pump() {
    Samples air = noiseLoop(2.0, 15, 0, 1200, [](double t) {
        // Clipping the sine at zero gives half a second of stroke and half a second of rest. The
        // level is 1.0 at t = 0.25 and stays at the 0.2 floor from 0.5 to 1.0. The thumps below
        // land where each stroke starts.
        double s = std::max(0.0, std::sin(2 * kPi * t / 1.0));
        return 0.2 + 0.8 * s * s;
    });
    Track t(2.0, true);
    t.add(0, air);
    for (int i = 0; i < 2; ++i) {
        Samples thump = sweep(0.1, 90, 60);
        envelope(thump, 0.005, 0.03);
        t.add(i * 1.0, thump, 0.8);
    }
    return t.finish(kLoopPeak);
}

Samples showerWater() {
    Samples s = noiseLoop(2.0, 16, 400, 7000, [](double t) { return 1 + 0.15 * std::sin(2 * kPi * 3 * t / 2.0); });
    Track t(2.0, true);
    t.add(0, s);
    Rng rng(17);
    for (int i = 0; i < 24; ++i) {
        Samples drip = bell(0.05, 3000 + 3000 * rng.uniform(), 0.01);
        // A drip may start right before the end; the circular track carries its tail to the
        // beginning, so positions need no margin.
        t.add(rng.uniform() * 2.0, drip, 0.5);
    }
    return t.finish(kLoopPeak);
}

Samples scrub() {
    Rng rng(18);
    Samples s = noise(sampleCount(1.2), rng);
    bandpassCircular(s, 1800, 0.9);
    // Taking the absolute value makes one stroke per 0.2 s, six in the loop, and keeps the base of
    // pow from going negative.
    modulate(s, [](double t) { return 0.15 + 0.85 * std::pow(std::abs(std::sin(kPi * t / 0.2)), 1.2); });
    normalize(s, kLoopPeak);
    return s;
}

Samples towelRub() {
    Samples s = noiseLoop(1.6, 19, 0, 900, [](double t) { return 0.1 + 0.9 * std::abs(std::sin(kPi * t / 0.4)); });
    normalize(s, kLoopPeak);
    return s;
}

Samples cutBuzz() {
    // 220 Hz runs exactly 176 periods in the 0.8 s loop, the tremolo 8.
    size_t n = sampleCount(0.8);
    Samples s(n);
    for (size_t i = 0; i < n; ++i) {
        double p = 220.0 * double(i) / kRate;
        // The fraction of p gives a sawtooth from -1 up to 1, and the second factor swings its
        // level by 30 percent. Time comes from the sample index, so no rounding error builds up
        // along the loop.
        s[i] = float((2 * (p - std::floor(p)) - 1) * (1 + 0.3 * std::sin(2 * kPi * 10 * double(i) / kRate)));
    }
    lowpassCircular(s, 1200);
    normalize(s, kLoopPeak * 0.7);
    return s;
}

// Start and length are both counted in beats, so melodyLoop alone decides the tempo. The name is a
// borrowed pointer that must outlive the melodyLoop call; string literals do.
struct Note {
    double beat, beats;
    const char* name;
};

Samples melodyLoop(double beatSeconds, int beats, const std::vector<Note>& melody, const std::vector<Note>& bass,
                   bool soft) {
    // The track covers exactly the given beats, so that count must match the score's full bars or
    // the rhythm stumbles at the repeat.
    Track t(beatSeconds * beats, true);
    for (const Note& n : melody) {
        // Notes ring on past their written length and overlap the next ones. In the title tune the
        // last note starts at 7.75 s and lasts 0.25 + 0.5 s, so its final half second wraps onto
        // the opening.
        double f = noteFrequency(n.name), len = n.beats * beatSeconds;
        t.add(n.beat * beatSeconds, soft ? softNote(len + 0.6, f, 0.5) : bell(len + 0.5, f, 0.3), 0.55);
    }
    for (const Note& n : bass)
        t.add(n.beat * beatSeconds, softNote(n.beats * beatSeconds + 0.4, noteFrequency(n.name), 0.45), 0.45);
    return t.finish(kMusicPeak);
}

Samples titleMusic() {
    // Four bars at 120 a minute (8 s): C, G, A minor, F.
    const char* tune[] = {"E5", "G5", "C6", "G5", "E5", "G5", "E5", "C5", "D5", "G5", "B5", "G5", "D5", "G5", "B5", "D6",
                          "C5", "E5", "A5", "E5", "C5", "E5", "A5", "C6", "A5", "F5", "C6", "A5", "G5", "F5", "E5", "D5"};
    std::vector<Note> melody;
    // The count must equal the length of tune: 32 notes of half a beat fill the 16 beats passed to
    // melodyLoop.
    for (int i = 0; i < 32; ++i) melody.push_back({i * 0.5, 0.5, tune[i]});
    std::vector<Note> bass = {{0, 2, "C3"}, {2, 2, "G3"}, {4, 2, "G2"}, {6, 2, "D3"},
                              {8, 2, "A2"}, {10, 2, "E3"}, {12, 2, "F2"}, {14, 2, "G2"}};
    return melodyLoop(0.5, 16, melody, bass, false);
}

Samples lullaby() {
    // Four bars of 3/4 at 80 a minute (9 s).
    std::vector<Note> melody = {{0, 1, "G4"}, {1, 2, "E5"}, {3, 1, "D5"}, {4, 1, "C5"}, {5, 1, "A4"},
                                {6, 1, "G4"}, {7, 1, "A4"}, {8, 1, "C5"}, {9, 3, "D5"}};
    std::vector<Note> harp;
    const char* chords[4][3] = {{"C3", "G3", "E4"}, {"F3", "C4", "A4"}, {"C3", "G3", "E4"}, {"G2", "D3", "B3"}};
    // Each chord is broken into one note per beat. Bar 2, k 1 lands on beat 7 and plays G3. The
    // harp takes the bass part of melodyLoop.
    for (int bar = 0; bar < 4; ++bar)
        for (int k = 0; k < 3; ++k) harp.push_back({bar * 3.0 + k, 1, chords[bar][k]});
    return melodyLoop(0.75, 12, melody, harp, true);
}

}  // namespace

// Appends the rows, then wraps the one-shots. The wrapping loop runs over everything in m.sounds,
// not just the new rows, so a second call would add the rows again and fade earlier one-shots
// twice.
void addSoundAssets(Manifest& m) {
    using S = std::vector<Syllable>;
    // A row gives the path, whether it loops, a description, the recipe and the words to speak,
    // which are empty for sounds without speech. The loop flag also decides whether the fade below
    // applies, so a circular recipe must be marked true.
    m.sounds.insert(m.sounds.end(), {
        {"sounds/click.mp3", false, "short click", click, ""},
        {"sounds/btn_click.wav", false, "double button click", buttonClick, ""},
        {"sound/sparkle.wav", false, "rising sparkle chimes", sparkle, ""},
        {"sounds/sparkle.wav", false, "rising sparkle chimes", sparkle, ""},
        {"sounds/ToolsComingGoing.mp3", false, "whoosh of a tool sliding in", whoosh, ""},
        {"sounds/Eating.wav", false, "three crunchy bites", eating, ""},
        {"sounds/Drink.wav", false, "three gulps", drinking, ""},
        {"sounds/delicious.wav", false, "voice: de-li-cious",
         [] { return speech(S{{"d", 'e', 0, 0.14, 300, 320, "", 0, 0.01}, {"l", 'I', 0, 0.12, 330, 340, "", 0, 0.01},
                              {"sh", 'U', 0, 0.24, 345, 250, "s", 0, 0}}); },
         "delicious!"},
        {"sounds/Sweet.wav", false, "voice: sweet",
         [] { return speech(S{{"s", 'u', 'i', 0.38, 330, 280, "t", 0, 0}}); }, "sweet!"},
        {"sounds/Tasty.wav", false, "voice: tas-ty",
         [] { return speech(S{{"t", 'e', 'i', 0.2, 320, 350, "s", 0, 0}, {"t", 'i', 0, 0.26, 335, 255, "", 0, 0}}); },
         "tasty!"},
        {"sounds/Yummy.wav", false, "voice: yum-my",
         [] { return speech(S{{"y", 'U', 0, 0.2, 300, 330, "", 0, 0}, {"m", 'i', 0, 0.3, 345, 260, "", 0, 0}}); },
         "yummy!"},
        {"sounds/ouch.wav", false, "voice: ouch", [] { return speech(S{{"", 'a', 'u', 0.3, 380, 260, "ch", 0.01, 0}}); },
         "ouch!"},
        {"sounds/Ouch Small Boy.wav", false, "small boy's voice: ouch",
         [] { return speech(S{{"", 'a', 'u', 0.28, 460, 320, "ch", 0.015, 0}}); }, "ouch!", Speaker::Child},
        {"sounds/It Hurts.wav", false, "voice: it hurts",
         [] { return speech(S{{"", 'I', 0, 0.12, 330, 320, "t", 0, 0.04}, {"h", 'U', 0, 0.28, 320, 230, "ts", 0, 0}}); },
         "it hurts!"},
        {"sounds/Eeeeeh !!!.mp3", false, "newborn's short wail",
         [] {
             Samples s = speech(S{{"", 'i', 'e', 0.9, 480, 420, "", 0.04, 0}});
             // A wail cut at full voice sounds chopped, so this one gets a much longer release
             // than the general 10 ms.
             fadeEnds(s, 0.02, 0.2);
             return s;
         },
         ""},
        {"sounds/Baby Giggle.wav", false, "baby giggles, hee hee", [] { return giggle(false); }, ""},
        {"sounds/Baby laugh.wav", false, "baby laughs, ha ha", [] { return giggle(true); }, ""},
        {"sounds/Baby Cry-1.wav", true, "soft crying, two wails", [] { return cryLoop(2.4, 460, false); }, ""},
        {"sounds/Baby Cry.wav", true, "soft crying, a wail and sobs", [] { return cryLoop(2.0, 430, true); }, ""},
        {"sounds/heart beat.wav", true, "heartbeat, lub-dub at 72 a minute", heartbeat, ""},
        {"sounds/pump.wav", true, "oxygen pump strokes", pump, ""},
        {"sounds/shower2.wav", true, "running shower water", showerWater, ""},
        {"sounds/Brush Scrub.wav", true, "scrubbing strokes", scrub, ""},
        {"sounds/towelrub.wav", true, "soft rubbing", towelRub, ""},
        {"sounds/cutsound.mp3", true, "soft surgical buzz", cutBuzz, ""},
        {"sounds/Fan.wav", false, "fan whirring", fan, ""},
        {"sounds/fever thermometer.wav", false, "thermometer beeps", thermometerBeeps, ""},
        {"sounds/inj_push.wav", false, "syringe psst", injectionPush, ""},
        {"sounds/OperationScene.wav", false, "door swish and a ding-dong", doorAndChime, ""},
        {"sounds/pop_sounds.wav", false, "pop", pop, ""},
        {"sounds/pluck.wav", false, "plucked string", pluckSound, ""},
        {"sounds/scisorsound.mp3", false, "two scissor snips", scissors, ""},
        {"sounds/stitch.wav", false, "zip of a stitch", stitch, ""},
        {"sounds/Sucking Sound.wav", false, "slurp of the suction tool", sucking, ""},
        {"sounds/cottonpicksound.mp3", false, "soft pick-up pop", softPop, ""},
        {"sounds/dipsound.mp3", false, "water bloop", bloop, ""},
        {"sounds/backgruondmusic.mp3", true, "cheerful music-box tune (8 s)", titleMusic, ""},
        {"sounds/kid.wav", true, "gentle lullaby (9 s)", lullaby, ""},
    });
    // One-shots start and stop at silence: a sound cut off mid-wave clicks.
    for (Sound& s : m.sounds)
        if (!s.loops)
            s.synth = [make = s.synth] {
                // make is a copy of the recipe taken before s.synth is replaced. Calling s.synth
                // here instead would make the wrapper call itself.
                Samples x = make();
                // Loops are left out because a fade would put a dip at the seam on each repeat.
                fadeEnds(x, 0.002, 0.01);
                return x;
            };
}

}  // namespace assetgen
