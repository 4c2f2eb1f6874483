// The page's query string to the web host's options.
#include "platform/web/WebOptions.h"

#include <charconv>

namespace {

// The -1 for a non-digit lets percentDecode test both characters before it combines them.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// One pass from left to right: decoded output is not scanned again, so "%2541" becomes "%41", not
// "A".
std::string percentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // For "%3D" this is 3 * 16 + 13 = 61, the code of '='.
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// `problems` may be null, and then messages are dropped. A repeated `scene` or `seed` keeps its
// last good value, while routes add up in query order.
WebOptions parseWebQuery(std::string_view query, std::vector<std::string>* problems) {
    WebOptions options;
    auto problem = [&](std::string text) {
        if (problems) problems->push_back(std::move(text));
    };
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        // Without a further '&' the rest becomes empty, which ends the loop after this pair.
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        // Splitting comes before decoding, so an encoded '&' or '=' stays inside its name or
        // value. Only the first '=' splits: `route=screen=1` gives the value `screen=1`.
        const std::string name = percentDecode(pair.substr(0, eq));
        // With no '=', `eq + 1` would wrap to 0 and make the whole pair its own value.
        const std::string value = eq == std::string_view::npos ? std::string() : percentDecode(pair.substr(eq + 1));
        if (name == "autoplay") {
            options.autoplay = true;
        } else if (name == "scene") {
            if (value.empty())
                problem("scene: expected a scene class, as in scene=MommyCare");
            else
                options.scene = value;
        } else if (name == "route") {
            std::string why;
            if (auto route = parseRoute(value, &why))
                options.routes.push_back(*route);
            else
                problem("route " + value + ": " + why);
        } else if (name == "seed") {
            uint64_t seed = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            // from_chars stops quietly at the first non-digit, so the end check is what rejects
            // "12x"; a sign or an overflow shows in `ec`.
            if (value.empty() || ec != std::errc() || end != value.data() + value.size()) {
                problem("seed " + value + ": expected a whole number");
            } else {
                options.seed = seed;
                // Tells an explicit `seed=1` from the default of 1.
                options.seedGiven = true;
            }
        } else if (name == "log") {
            if (value == "console")
                options.logToConsole = true;
            else
                problem("log " + value + ": the page can only log to the console (log=console)");
        }
    }
    return options;
}
