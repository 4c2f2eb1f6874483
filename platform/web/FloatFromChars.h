// The libc++ of Debian's emscripten (3.1.6) has std::from_chars for whole numbers only.
// The game reads decimals with it too (plists, gesture scripts), so the web build
// includes this before every file: from_chars for float and double with the standard's
// general format (an optional '-', digits with an optional point and exponent, or
// inf / nan; no leading blanks, no '+', no hex), on strtod in the C locale that
// WebAssembly always runs in. Out of range: result_out_of_range, value untouched.
#pragma once

#include <cerrno>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace std {

namespace plumora_web {

template <class T>
inline from_chars_result fromCharsFloating(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    // strtod would skip blanks, take a '+' or read hex; the general format does none.
    if (p == last || !(std::isdigit((unsigned char)*p) || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' ||
                       *p == 'N'))
        return {first, errc::invalid_argument};
    std::string text(first, last);
    // "0x1p3" reads as the 0 before the x.
    const size_t digitsAt = size_t(p - first);
    if (text.size() > digitsAt + 1 && text[digitsAt] == '0' && (text[digitsAt + 1] == 'x' || text[digitsAt + 1] == 'X'))
        text.resize(digitsAt + 1);
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    const bool outOfRange = errno == ERANGE || (std::isfinite(parsed) && !std::isfinite(T(parsed))) ||
                            (parsed != 0 && T(parsed) == 0);
    if (outOfRange) return {stop, errc::result_out_of_range};
    value = T(parsed);
    return {stop, errc()};
}

}  // namespace plumora_web

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return plumora_web::fromCharsFloating(first, last, value);
}

inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return plumora_web::fromCharsFloating(first, last, value);
}

}  // namespace std
