// PNG decoding: any bytes give a picture that matches its size, or a reason.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/assets/Image.h"
#include "tests/fuzz/targets/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    std::optional<kite::Image> image = kite::decodePng(std::span(data, size), &why);
    if (!image) {
        fuzzing::check(!why.empty());
        return 0;
    }
    fuzzing::check(image->width > 0 && image->height > 0 && image->width <= 8192 && image->height <= 8192);
    fuzzing::check(image->rgba.size() == size_t(image->width) * size_t(image->height) * 4);
    return 0;
}
