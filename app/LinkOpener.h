// Opening a web page on the desktop: `xdg-open URL`, spawned directly (no shell), for
// http and https addresses only.
#pragma once

#include <string>

// True for an "http://" or "https://" address (scheme in any case) of at most 2,048
// bytes of UTF-8 with a valid host name (letters, digits and inner hyphens in dotted
// labels, or an IPv6 address in brackets), no user name, a port from 1 to 65535 if
// any, and no spaces or control characters (C0, DEL, C1 such as U+0085). Otherwise
// false, with the reason in `reason` when given.
bool isWebUrl(const std::string& url, std::string* reason = nullptr);

// Refuses anything but a web URL with one `error` line; otherwise starts the desktop's
// opener and returns whether it could be started. Never waits for the browser.
bool openLinkInBrowser(const std::string& url);

// The same with another opener program (looked up on PATH unless it contains a '/'),
// given the URL as its only argument. Tests use "/bin/true".
bool openLinkWithProgram(const std::string& program, const std::string& url);
