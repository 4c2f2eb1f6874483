// Desktop link opening: checks the address, then posix_spawnp's the opener with the URL
// as a plain argument (no shell, so nothing in the URL can change what runs). A small
// detached thread waits for each opener, so no zombie is left behind and the caller
// never blocks.
#include "app/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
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

bool startsWithNoCase(const std::string& s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

// The URL as it can be shown in a log line: control bytes become \xNN.
std::string printable(const std::string& url) {
    std::string out;
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += char(c);
        }
    }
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
    size_t schemeLength = 0;
    for (std::string_view scheme : kSchemes)
        if (startsWithNoCase(url, scheme)) schemeLength = scheme.size();
    if (schemeLength == 0) return refuse("only http and https addresses are opened");
    if (url.size() == schemeLength) return refuse("no host after the scheme");
    for (unsigned char c : url) {
        if (c == ' ') return refuse("contains a space");
        if (c < 0x20 || c == 0x7f) return refuse("contains a control character");
    }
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
