// Skipping the UTF-8 byte-order mark at the start of a text file.
#include "app/ByteOrderMark.h"

std::string_view withoutByteOrderMark(std::string_view text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    if (text.substr(0, kMark.size()) == kMark) text.remove_prefix(kMark.size());
    return text;
}
