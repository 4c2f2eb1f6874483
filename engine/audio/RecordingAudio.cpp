// The recording backend: remembers which effects would be sounding and whether paused.
#include "engine/audio/RecordingAudio.h"

namespace kite {

bool RecordingAudio::backendPlayEffect(unsigned id, const std::string& path, bool loop) {
    effects_[id] = {path, loop, false};
    if (!loop) oneShots_.push_back(id);
    return true;
}

bool RecordingAudio::backendCollectFinished() {
    bool any = false;
    // Paused one-shots wait; stopped ones are already gone.
    std::erase_if(oneShots_, [&](unsigned id) {
        auto it = effects_.find(id);
        if (it == effects_.end()) return true;
        if (it->second.paused) return false;
        effects_.erase(it);
        any = true;
        return true;
    });
    return any;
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
