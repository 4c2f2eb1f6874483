// The game's three web addresses, with their defaults in one place. A settings file of
// `key=value` lines can override them (`--config FILE`):
//
//   # lines whose first non-blank character is '#' are comments
//   app_store_url=https://…        # and so is the rest of a line from a blank and '#'
//   maker_store_url=https://…
//   privacy_url=https://…
//
// Spaces around keys and values are ignored; a '#' right after another character of a
// value is kept (addresses may carry fragments: `https://…/privacy#kids`). A leading
// UTF-8 byte-order mark is skipped. Each bad line (no '=', unknown key, an address
// isWebUrl refuses: not http or https, no valid host name, a port out of range, a
// control character, longer than 2,048 bytes) gives one `error config FILE:LINE: …`
// line and the rest of the file still applies; a bad address leaves that setting as it
// was. A file of more than 64 kB is not read at all.
#pragma once

#include <string>

struct Settings {
    std::string appStoreUrl;    // the game's page in the app store (rate us)
    std::string makerStoreUrl;  // the studio's page in the app store (more fun)
    std::string privacyUrl;     // the privacy policy
};

const Settings& defaultSettings();
// The settings in force.
const Settings& settings();
// Back to the defaults.
void resetSettings();
// Applies a settings file on top of the settings in force. False (with an `error` line)
// when the file cannot be read, in which case nothing changes; bad lines are reported
// one by one but do not make it false.
bool loadSettingsFile(const std::string& path);
// The same for text already in memory; `fileName` only labels the error lines.
void applySettingsText(const std::string& text, const std::string& fileName);
