// The web-address settings: defaults, and the `key=value` file that overrides them.
#include "app/Settings.h"

#include <optional>
#include <sstream>
#include <string_view>

#include "app/ByteOrderMark.h"
#include "app/LinkOpener.h"
#include "engine/base/FileRead.h"
#include "engine/base/Log.h"

namespace {

// Filled by position, so the order must match the fields of Settings.
const Settings kDefaults{
    "https://play.google.com/store/apps/details?id=com.tarnwell.plumora",
    "https://play.google.com/store/apps/dev?id=tarnwell",
    "https://tarnwell.com/plumora/privacy",
};

struct Key {
    const char* name;
    std::string Settings::*field;
};

// A new setting needs a row here, a field in Settings and a default above; applyLine finds it
// through the member pointer without further code.
constexpr Key kKeys[] = {
    {"app_store_url", &Settings::appStoreUrl},
    {"maker_store_url", &Settings::makerStoreUrl},
    {"privacy_url", &Settings::privacyUrl},
};

// Starts as a copy of the defaults on the first call. Later changes assign into this same object,
// so references from settings() stay valid and show them.
Settings& current() {
    static Settings s = kDefaults;
    return s;
}

// Returns a view into the caller's text, which must outlive it. "\r" is included because getline
// leaves it on lines with Windows endings: "  a=b \r" gives b = 2, e = 4 and the three characters
// "a=b".
std::string_view trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// A `#` at the start of a line or after a blank starts a comment; one inside a word (a
// web address's `#fragment`) belongs to the value.
std::string_view withoutComment(std::string_view line) {
    // In "page#kids # note" the first '#' follows 's' or another letter and is passed over; the
    // second follows a blank, so "page#kids " remains and trim drops the blank.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

void applyLine(std::string_view line, const std::string& fileName, int lineNumber) {
    std::string_view text = trim(withoutComment(line));
    if (text.empty()) return;
    // Splits at the first '=', so further ones, as in an address's query, stay in the value.
    size_t eq = text.find('=');
    if (eq == std::string_view::npos || trim(text.substr(0, eq)).empty()) {
        kite::logError("config %s:%d: expected key=value", fileName.c_str(), lineNumber);
        return;
    }
    std::string key(trim(text.substr(0, eq)));
    std::string value(trim(text.substr(eq + 1)));
    for (const Key& k : kKeys) {
        if (key != k.name) continue;
        std::string reason;
        // The value is checked before it is stored, so a refused address leaves the earlier one in
        // force. When a key appears twice, the last accepted value wins.
        if (!isWebUrl(value, &reason)) {
            kite::logError("config %s:%d: %s: %s; keeping %s", fileName.c_str(), lineNumber, k.name, reason.c_str(),
                           (current().*k.field).c_str());
            return;
        }
        current().*k.field = value;
        return;
    }
    kite::logError("config %s:%d: unknown key \"%s\"", fileName.c_str(), lineNumber, key.c_str());
}

}  // namespace

const Settings& defaultSettings() { return kDefaults; }

const Settings& settings() { return current(); }

void resetSettings() { current() = kDefaults; }

void applySettingsText(const std::string& text, const std::string& fileName) {
    // The mark has to go first, or it would become part of the first line's key.
    std::istringstream in{std::string(withoutByteOrderMark(text))};
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) applyLine(line, fileName, ++lineNumber);
}

bool loadSettingsFile(const std::string& path) {
    std::string why;
    // The whole text is read before any line is applied, so a failed read cannot leave the
    // settings half changed.
    std::optional<std::string> text = kite::readWholeTextFile(path, kite::fileCaps::kSettings, &why);
    if (!text) {
        kite::logError("config %s: cannot read the file (%s); keeping the settings as they are", path.c_str(),
                       why.c_str());
        return false;
    }
    applySettingsText(*text, path);
    return true;
}
