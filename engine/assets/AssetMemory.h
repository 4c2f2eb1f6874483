// Releasing the pictures no scene needs any more, across the caches that point at
// textures. The director calls this whenever a scene has become the only one that runs.
#pragma once

#include <cstdint>

namespace kite {

// Drops the sprite frames whose textures go, then every texture last used before
// `mark` (TextureCache::releaseOlderThan). Particle definitions pin their textures.
// Prefetched pictures not taken yet are left alone (see dropPrefetchedOlderThan).
void releaseAssetsOlderThan(uint64_t mark);

}  // namespace kite
