// Spoken word sounds through the `espeak-ng` program: the pack says its praise and its
// cries of "ouch" with it when it is on PATH, and keeps the synthesised tones otherwise.
// For one version of espeak-ng the bytes are the same every run: the voice, speed and
// pitch are fixed here and the samples are written into the pack's own WAV header.
#pragma once

#include <optional>
#include <string>

#include "audio/Synth.h"

namespace assetgen {

// Who says a word: the mother (her praise while she eats, "it hurts" at her injection,
// "ouch" at a stitch) or a small boy, in a higher, lighter voice (the "ouch" heard with
// her "it hurts").
enum class Speaker { Mother, Child };

// True when an `espeak-ng` executable is on PATH.
bool speechAvailable();

// The words said by `speaker` at 22050 Hz mono, trimmed so the word starts at once and
// stops soon after it ends; or nothing, with the reason, when espeak-ng is missing or
// fails.
std::optional<Samples> speak(const std::string& words, Speaker speaker, std::string* error);

}  // namespace assetgen
