// Frame animations from numbered frame names.
#include "app/FrameAnimation.h"

#include <vector>

#include "engine/assets/SpriteFrameCache.h"

// Builds numbered frame names, looks each one up in the sprite-frame cache and hands the list to
// one animation.
std::string frameName(const std::string& pattern, int number) {
    std::string name = pattern;
    const std::string::size_type slot = name.find("%d");
    if (slot != std::string::npos) name.replace(slot, 2, std::to_string(number));
    return name;
}

kite::ActionPtr framesNamed(const std::string& pattern, int first, int last, double delay) {
    std::vector<const kite::SpriteFrame*> frames;
    const int step = last >= first ? 1 : -1;
    for (int i = first;; i += step) {
        frames.push_back(kite::spriteFrameCache().frame(frameName(pattern, i)));
        // Tested after the push, so equal ends still give one frame, and 5 to 2 gives 5, 4, 3, 2.
        if (i == last) break;
    }
    return kite::animate(std::move(frames), delay);
}
