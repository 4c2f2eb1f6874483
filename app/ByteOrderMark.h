// Text files written by other programs (an editor on Windows, a phone's file app) may
// begin with the UTF-8 byte-order mark, EF BB BF. It is no part of the first line.
#pragma once

#include <string_view>

// `text` without a leading UTF-8 byte-order mark (unchanged when it has none).
std::string_view withoutByteOrderMark(std::string_view text);
