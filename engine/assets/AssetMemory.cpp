// Releasing unused pictures: the frame cache forgets its frames first, so nothing left
// in a cache points at a texture that is gone.
#include "engine/assets/AssetMemory.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture.h"

namespace kite {

void releaseAssetsOlderThan(uint64_t mark) {
    TextureCache& textures = textureCache();
    spriteFrameCache().forgetTextures(
        [&](const Texture* texture) { return texture && textures.releasable(*texture, mark); });
    textures.releaseOlderThan(mark);
}

}  // namespace kite
