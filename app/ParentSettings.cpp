// The parents' settings: their file's text both ways, and the data folder that keeps it.
#include "app/ParentSettings.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include "app/ByteOrderMark.h"
#include "engine/base/Log.h"

namespace {

// A longer line is not a settings line (nor worth showing in an error line).
constexpr size_t kLongestLine = 512;
// A file full of bad lines reports this many and then how many more there were.
constexpr int kMostReportedLines = 8;
// What of a bad key an error line shows.
constexpr size_t kShownKeyLength = 40;

// Both lines begin with '#', so readLine skips them when the file is read back. The keys and
// values named here must stay in step with those readLine accepts.
constexpr const char* kHeader =
    "# Plumora: what a grown-up chose in the parents' area. Written by the game;\n"
    "# music and sounds are on or off, time-limit is off or 10, 20, 30 minutes.\n";

// Gives a view into the caller's text, not a copy. '\r' counts as blank because lines are split at
// '\n' alone, so a file with CRLF line ends would otherwise yield values such as "on\r".
std::string_view trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Printable ASCII only and not too long, so an error line stays one readable line.
std::string shown(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, kShownKeyLength)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > kShownKeyLength) out += "...";
    return out;
}

std::optional<bool> onOff(std::string_view value) {
    if (value == "on") return true;
    if (value == "off") return false;
    return std::nullopt;
}

std::optional<int> timeLimit(std::string_view value) {
    // Compares with the very text timeLimitText writes, so reading and writing cannot drift apart.
    // The match is exact: "010" is refused, and so is "0", since zero minutes is written as "off".
    for (int minutes : kTimeLimitSteps)
        if (value == timeLimitText(minutes)) return minutes;
    return std::nullopt;
}

// One line's complaint, or nothing when it set a value (or was blank or a comment).
std::optional<std::string> readLine(std::string_view line, ParentSettings& into) {
    // Measured on the raw line, before the comment is cut off, so an overlong comment is a
    // complaint too.
    if (line.size() > kLongestLine) return "line too long (" + std::to_string(line.size()) + " bytes)";
    // A '#' starts a comment wherever it is: no value contains one.
    std::string_view text = trim(line.substr(0, line.find('#')));
    if (text.empty()) return std::nullopt;
    // The first '=' splits the line: "music=on=off" has the value "on=off", which is refused.
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos) return "expected key=value";
    const std::string_view key = trim(text.substr(0, eq));
    const std::string_view value = trim(text.substr(eq + 1));
    if (key == "music" || key == "sounds") {
        std::optional<bool> on = onOff(value);
        // Returns before anything is assigned, so a bad value leaves the field as it was. With a
        // key given twice, the last good line wins.
        if (!on) return std::string(key) + ": expected on or off, got \"" + shown(value) + "\"";
        (key == "music" ? into.music : into.sounds) = *on;
        return std::nullopt;
    }
    if (key == "time-limit") {
        std::optional<int> minutes = timeLimit(value);
        if (!minutes) return "time-limit: expected off, 10, 20 or 30, got \"" + shown(value) + "\"";
        into.timeLimitMinutes = *minutes;
        return std::nullopt;
    }
    return "unknown key \"" + shown(key) + "\"";
}

}  // namespace

int nextTimeLimit(int minutes) {
    const int* end = std::end(kTimeLimitSteps);
    const int* at = std::find(std::begin(kTimeLimitSteps), end, minutes);
    // A value that is not a step, like the last step, goes to the first one. The test for end
    // comes first because at + 1 must not be formed from it.
    if (at == end || at + 1 == end) return kTimeLimitSteps[0];
    return *(at + 1);
}

std::string timeLimitText(int minutes) { return minutes == 0 ? "off" : std::to_string(minutes); }

// The text reads back to the same settings only if timeLimitMinutes is one of kTimeLimitSteps;
// another number would be written out but refused by timeLimit at the next read.
std::string formatParentSettings(const ParentSettings& settings) {
    std::string text = kHeader;
    text += std::string("music=") + (settings.music ? "on" : "off") + "\n";
    text += std::string("sounds=") + (settings.sounds ? "on" : "off") + "\n";
    text += "time-limit=" + timeLimitText(settings.timeLimitMinutes) + "\n";
    return text;
}

// Starts from the defaults and lets each good line overwrite one field, so a bad line costs only
// its own setting.
ParentSettings parseParentSettings(std::string_view text, const std::string& fileName) {
    ParentSettings settings;
    if (text.size() > ParentSettingsStore::kLargestFile) {
        kite::logError("settings %s: too large (%zu bytes, at most %zu); using the defaults", fileName.c_str(),
                       text.size(), ParentSettingsStore::kLargestFile);
        return settings;
    }
    // Text saved as UTF-16 ends up here as well, since its ASCII letters carry zero bytes.
    if (text.find('\0') != std::string_view::npos) {
        kite::logError("settings %s: not a text file; using the defaults", fileName.c_str());
        return settings;
    }
    // Saved by an editor that marks UTF-8 files.
    text = withoutByteOrderMark(text);
    int lineNumber = 0;
    int badLines = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without '\n' must be handled apart: npos + 1 wraps to 0, which would remove
        // nothing and loop forever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        std::optional<std::string> complaint = readLine(line, settings);
        if (!complaint) continue;
        // Counts on past the limit so the closing line can tell the rest: 11 bad lines give 8
        // messages, then "3 more bad lines".
        if (++badLines <= kMostReportedLines)
            kite::logError("settings %s:%d: %s; keeping the default", fileName.c_str(), lineNumber,
                           complaint->c_str());
    }
    if (badLines > kMostReportedLines)
        kite::logError("settings %s: %d more bad lines", fileName.c_str(), badLines - kMostReportedLines);
    return settings;
}

namespace {

// The settings of the file in `folder`, the defaults where there is none or it cannot be
// read (with one error line).
ParentSettings readSettingsFile(const std::filesystem::path& file) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    // Must come before the test of ec, which a missing file may set as well; having no file yet is
    // normal and logs nothing.
    if (status.type() == std::filesystem::file_type::not_found) return {};
    if (ec || status.type() != std::filesystem::file_type::regular) {
        kite::logError("settings %s: not a file that can be read; using the defaults", file.c_str());
        return {};
    }
    const uintmax_t size = std::filesystem::file_size(file, ec);
    // Checked before reading, so a huge file is never loaded into memory. If the size cannot be
    // had, parseParentSettings still applies the same limit to the text.
    if (!ec && size > ParentSettingsStore::kLargestFile) {
        kite::logError("settings %s: too large (%ju bytes, at most %zu); using the defaults", file.c_str(), size,
                       ParentSettingsStore::kLargestFile);
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that did not open has the fail bit without the end-of-file bit. An empty file opens
    // normally and parses to the defaults.
    if (!in && !in.eof()) {
        kite::logError("settings %s: cannot be read; using the defaults", file.c_str());
        return {};
    }
    return parseParentSettings(text, file.string());
}

}  // namespace

const ParentSettings& ParentSettingsStore::useFolder(const std::filesystem::path& folder) {
    folder_ = folder;
    // Cleared first, so each early return below leaves the store working in memory only, with the
    // settings it already had.
    writable_ = false;
    if (folder.empty()) return settings_;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        kite::logError("settings %s: cannot make the folder (%s); the settings are kept in memory only",
                       folder.c_str(), ec ? ec.message().c_str() : "not a folder");
        return settings_;
    }
    // Read before the write check, so a read-only folder still supplies its saved settings.
    settings_ = readSettingsFile(folder / kFileName);
    std::string why;
    writable_ = kite::canWriteIn(folder, &why);
    if (!writable_)
        kite::logError("settings %s: cannot write in the folder (%s); the settings are kept in memory only",
                       folder.c_str(), why.c_str());
    else
        removeLeftovers();
    return settings_;
}

// Needs folder_ to be set; both callers come here only once writable_ is true.
void ParentSettingsStore::removeLeftovers() const {
    kite::removeLeftoverTemporaries(folder_ / kFileName, kLeftoverAge);
    kite::removeLeftoverTemporaries(folder_ / kite::kWriteCheckName, kLeftoverAge);
}

// Memory is updated first, so the new choice holds for this run even when saving fails. False
// means a write was tried and failed; a store without a writable folder returns true.
bool ParentSettingsStore::change(const ParentSettings& settings) {
    settings_ = settings;
    if (!writable_) return true;
    const std::string text = formatParentSettings(settings_);
    std::string why;
    const std::filesystem::path file = folder_ / kFileName;
    removeLeftovers();
    if (kite::writeWholeFile(file, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, &why,
                             writeOptions_))
        return true;
    kite::logError("settings %s: cannot write the file (%s); the settings are kept in memory", file.c_str(),
                   why.c_str());
    return false;
}

// Leaves the file on disk alone. Until useFolder is called again, changes stay in memory.
void ParentSettingsStore::reset() {
    settings_ = {};
    folder_.clear();
    writable_ = false;
    writeOptions_ = {.durable = true};
}

// An empty path means that changes are not being saved.
std::filesystem::path ParentSettingsStore::filePath() const { return writable_ ? folder_ / kFileName : std::filesystem::path(); }

ParentSettingsStore& parentSettingsStore() {
    static ParentSettingsStore store;
    return store;
}

const ParentSettings& parentSettings() { return parentSettingsStore().current(); }

std::optional<std::filesystem::path> defaultDesktopDataFolder(std::string* why) {
    // The base directory spec ignores a relative XDG_CONFIG_HOME.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An unset, empty or relative value falls through to HOME, where "/home/x" gives
    // "/home/x/.config/plumora". The folder is only named here; useFolder creates it.
    if (config && config[0] == '/') return std::filesystem::path(config) / "plumora";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::filesystem::path(home) / ".config" / "plumora";
    if (why) *why = "neither XDG_CONFIG_HOME nor HOME names a folder";
    return std::nullopt;
}
