// Property lists, generic and as frame lists: the plist reader on the raw bytes, the
// point and rectangle strings of frame lists, and the sprite-frame cache reading the
// bytes as a sheet (beside a small valid texture).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/assets/Image.h"
#include "engine/assets/Plist.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture.h"
#include "tests/fuzz/targets/FuzzSupport.h"

namespace {

// Walks the whole tree, as readers of the values would.
void touchAll(const kite::PlistValue& v, int depth) {
    fuzzing::check(depth < 100000);
    if (const kite::PlistDict* d = v.asDict()) {
        for (const auto& [key, child] : *d) touchAll(child, depth + 1);
    } else if (const kite::PlistArray* a = v.asArray()) {
        for (const kite::PlistValue& child : *a) touchAll(child, depth + 1);
    } else if (const std::string* s = v.asString()) {
        kite::parsePlistPoint(*s);
        kite::parsePlistRect(*s);
    }
    v.asNumber();
    v.asBool();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::quietLog();
    kite::Image texture{4, 4, std::vector<uint8_t>(4 * 4 * 4, 200)};
    std::vector<uint8_t> png = *kite::encodePng(texture);
    fuzzing::writeAsset("sheet.png", png.data(), png.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    if (std::optional<kite::PlistValue> root = kite::parsePlist(std::span(data, size), &why))
        touchAll(*root, 0);
    else
        fuzzing::check(!why.empty());
    kite::parsePlistRect(std::string(reinterpret_cast<const char*>(data), size));

    fuzzing::writeAsset("sheet.plist", data, size);
    kite::spriteFrameCache().clear();
    kite::textureCache().clear();
    kite::spriteFrameCache().addSpriteFramesWithFile("sheet.plist");
    for (const char* name : {"a.png", "frame.png", "1.png"})
        if (const kite::SpriteFrame* f = kite::spriteFrameCache().frame(name)) fuzzing::check(f->texture != nullptr);
    return 0;
}
