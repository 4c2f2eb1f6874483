// Desktop link opening: checks the address, then posix_spawnp's the opener with the URL
// as a plain argument (no shell, so nothing in the URL can change what runs). A small
// detached thread waits for each opener, so no zombie is left behind and the caller
// never blocks.
#include "app/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>

#include "engine/base/Log.h"

extern char** environ;

namespace {

constexpr const char* kDesktopOpener = "xdg-open";
constexpr std::string_view kSchemes[] = {"http://", "https://"};

// The longest address accepted: far beyond any real store or policy page, and short
// enough for every browser and opener.
constexpr size_t kLongestUrl = 2048;
// RFC 1035: 63 bytes a label, 253 for the whole name.
constexpr size_t kLongestLabel = 63;
constexpr size_t kLongestHost = 253;

bool startsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// The length of the well-formed UTF-8 sequence at s[i] and its code point, or 0 for a
// byte that starts none (a stray continuation byte, an overlong or cut-off sequence).
size_t utf8Sequence(std::string_view s, size_t i, char32_t& codePoint) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(s[at]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || i + length > s.size()) return 0;
    codePoint = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        codePoint = codePoint << 6 | (byte(i + k) & 0x3F);
    }
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

// C0, DEL and C1 (U+0080 to U+009F, such as U+0085, the "next line").
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool isAsciiAlnum(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// A host name: dot-separated labels of letters, digits and inner hyphens (letters of
// any script: an international name is turned into its ASCII form by the browser), at
// most 63 bytes each and 253 in all; one final dot is allowed. IPv4 addresses have
// this shape too. An IPv6 address goes in brackets.
bool isHostName(std::string_view host) {
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        std::string_view inner = host.substr(1, host.size() - 2);
        return inner.find(':') != std::string_view::npos &&
               std::all_of(inner.begin(), inner.end(),
                           [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; });
    }
    if (!host.empty() && host.back() == '.') host.remove_suffix(1);
    if (host.empty() || host.size() > kLongestHost) return false;
    size_t labelStart = 0;
    while (labelStart <= host.size()) {
        size_t dot = host.find('.', labelStart);
        if (dot == std::string_view::npos) dot = host.size();
        std::string_view label = host.substr(labelStart, dot - labelStart);
        if (label.empty() || label.size() > kLongestLabel || label.front() == '-' || label.back() == '-') return false;
        for (size_t i = 0; i < label.size();) {
            char32_t c = 0;
            size_t length = utf8Sequence(label, i, c);
            if (length == 0 || !(isAsciiAlnum(c) || c == '-' || c >= 0xA0)) return false;
            i += length;
        }
        labelStart = dot + 1;
    }
    return true;
}

// The URL as it can be shown in a log line: control characters become \xNN or \uNNNN,
// bytes that are not UTF-8 \xNN, and the line is cut after 200 bytes.
std::string printable(const std::string& url) {
    constexpr size_t kShown = 200;
    std::string out;
    for (size_t i = 0; i < url.size() && i < kShown;) {
        char32_t c = 0;
        size_t length = utf8Sequence(url, i, c);
        char hex[16];
        if (length == 0) {
            std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned char>(url[i]));
            out += hex;
            ++i;
            continue;
        }
        if (isControl(c)) {
            std::snprintf(hex, sizeof hex, c < 0x80 ? "\\x%02x" : "\\u%04x", unsigned(c));
            out += hex;
        } else {
            out.append(url, i, length);
        }
        i += length;
    }
    if (url.size() > kShown) out += "...";
    return out;
}

void reapInBackground(pid_t child) {
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

}  // namespace

bool isWebUrl(const std::string& url, std::string* reason) {
    auto refuse = [reason](const char* why) {
        if (reason) *reason = why;
        return false;
    };
    if (url.size() > kLongestUrl) return refuse("longer than 2048 bytes");
    size_t schemeLength = 0;
    for (std::string_view scheme : kSchemes)
        if (startsWithNoCase(url, scheme)) schemeLength = scheme.size();
    if (schemeLength == 0) return refuse("only http and https addresses are opened");
    for (size_t i = 0; i < url.size();) {
        char32_t c = 0;
        size_t length = utf8Sequence(url, i, c);
        if (length == 0) return refuse("not UTF-8 text");
        if (c == ' ') return refuse("contains a space");
        if (isControl(c)) return refuse("contains a control character");
        i += length;
    }
    // The authority runs to the first '/', '?' or '#': [user@]host[:port].
    const std::string_view rest = std::string_view(url).substr(schemeLength);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.empty()) return refuse("no host after the scheme");
    if (authority.find('@') != std::string_view::npos) return refuse("a user name before the host");
    std::string_view host = authority;
    // The port's colon is the last one, after an IPv6 address's closing bracket.
    const size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
        host = authority.substr(0, colon);
        const std::string_view port = authority.substr(colon + 1);
        unsigned number = 0;
        auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
        if (port.empty() || port.size() > 5 || error != std::errc() || end != port.data() + port.size() ||
            number < 1 || number > 65535)
            return refuse("the port must be a number from 1 to 65535");
    }
    if (host.empty()) return refuse("no host after the scheme");
    if (!isHostName(host)) return refuse("not a valid host name");
    return true;
}

bool openLinkWithProgram(const std::string& program, const std::string& url) {
    std::string reason;
    if (!isWebUrl(url, &reason)) {
        kite::logError("link: refused \"%s\": %s", printable(url).c_str(), reason.c_str());
        return false;
    }
    std::string programArg = program;
    std::string urlArg = url;
    char* argv[] = {programArg.data(), urlArg.data(), nullptr};
    pid_t child = 0;
    int rc = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (rc != 0) {
        kite::logError("link: cannot start %s: %s", program.c_str(), std::strerror(rc));
        return false;
    }
    reapInBackground(child);
    return true;
}

bool openLinkInBrowser(const std::string& url) { return openLinkWithProgram(kDesktopOpener, url); }
