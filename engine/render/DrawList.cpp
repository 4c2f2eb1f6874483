// Draw-list bookkeeping shared by the renderers.
#include "engine/render/DrawList.h"

namespace kite {

int DrawList::batchCount() const {
    int batches = 0;
    for (size_t i = 0; i < quads_.size(); ++i)
        if (i == 0 || quads_[i].texture != quads_[i - 1].texture || quads_[i].blend != quads_[i - 1].blend)
            ++batches;
    return batches;
}

int DrawList::textureRunCount() const {
    int runs = 0;
    for (size_t i = 0; i < quads_.size(); ++i)
        if (i == 0 || quads_[i].texture != quads_[i - 1].texture) ++runs;
    return runs;
}

}  // namespace kite
