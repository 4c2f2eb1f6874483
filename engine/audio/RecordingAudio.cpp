// The recording backend: remembers which effects would be sounding and whether paused.
#include "engine/audio/RecordingAudio.h"

namespace kite {

bool RecordingAudio::backendPlayEffect(unsigned id, const std::string& path, bool loop) {
    effects_[id] = {path, loop, false};
    return true;
}

void RecordingAudio::backendPauseEffect(unsigned id) {
    auto it = effects_.find(id);
    if (it != effects_.end()) it->second.paused = true;
}

void RecordingAudio::backendResumeEffect(unsigned id) {
    auto it = effects_.find(id);
    if (it != effects_.end()) it->second.paused = false;
}

}  // namespace kite
