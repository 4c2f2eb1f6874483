// Optional spoken words through the `espeak-ng` program, used only when the pack is
// generated with `--speak`. The default pack never runs it, so its bytes do not depend
// on what is installed.
#pragma once

#include <optional>
#include <string>

#include "audio/Synth.h"

namespace assetgen {

// True when an `espeak-ng` executable is on PATH.
bool speechAvailable();

// The words spoken at 22050 Hz mono, or nothing (with the reason) when espeak-ng is
// missing or fails.
std::optional<Samples> speak(const std::string& words, std::string* error);

}  // namespace assetgen
