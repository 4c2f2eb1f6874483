// What a grown-up chooses in the parents' area: music on or off, sounds on or off, and a
// limit on play time. They are kept in `settings.ini` in the game's data folder, as
// `key=value` lines with `#` comments:
//
//   music=on              # on | off
//   sounds=on             # on | off: the sound effects
//   time-limit=off        # off | 10 | 20 | 30 (minutes)
//
// The file is written whole under a temporary name in the same folder, synced, then
// renamed over the old one, so a crash mid-write leaves the old file or the new one.
// What such a crash left (`settings.ini.partN`, and the folder check's own
// `.write-check.partN`) is removed when the folder is next used and before each write,
// once it is more than ten minutes old: a younger one may be another copy of the game
// writing right then.
// Reading never fails: a file that cannot be read, is too large or is not text gives one
// `error settings FILE: …` line and the defaults; each bad line (no `=`, an unknown key,
// a value out of range, a line too long) gives `error settings FILE:LINE: …` and that key
// keeps its default. The next change writes a good file over a damaged one.
//
// Without a data folder (headless runs without --data) nothing is read or written. A
// folder that cannot be made or written gives one error line when it is chosen, and the
// settings then live in memory only, for the rest of the run.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/FileWrite.h"

struct ParentSettings {
    bool music = true;
    bool sounds = true;
    // Minutes of play before the rest screen; 0 = no limit.
    int timeLimitMinutes = 0;

    bool operator==(const ParentSettings&) const = default;
};

// The limits the timeLimit control cycles through, in order (0 = off).
inline constexpr int kTimeLimitSteps[] = {0, 10, 20, 30};
// The step after `minutes` in that cycle (off after 30, and after anything unknown).
int nextTimeLimit(int minutes);
// "off", "10", ...: the value as the file and the event log write it.
std::string timeLimitText(int minutes);

// The file's text for `settings`.
std::string formatParentSettings(const ParentSettings& settings);
// Reads a file's text over the defaults; bad lines give error lines labelled with
// `fileName`. Text too large or not text gives one error line and the defaults.
ParentSettings parseParentSettings(std::string_view text, const std::string& fileName);

// The data folder and the settings in force.
class ParentSettingsStore {
public:
    static constexpr const char* kFileName = "settings.ini";
    // The most a settings file may hold; a larger one is not read.
    static constexpr size_t kLargestFile = 64 * 1024;
    // How old a temporary file left beside the settings must be before it is removed.
    static constexpr std::chrono::seconds kLeftoverAge{10 * 60};

    // Uses `folder` from now on: makes it if needed, checks that files can be made in it,
    // and reads its settings file (defaults where there is none). An empty path stores
    // nothing. Returns the settings now in force.
    const ParentSettings& useFolder(const std::filesystem::path& folder);
    // The settings in force.
    const ParentSettings& current() const { return settings_; }
    // Changes the settings in force and writes the file (when there is a folder that can
    // take it). False when the write failed (with an error line).
    bool change(const ParentSettings& settings);
    // Back to the defaults and no folder, without writing anything.
    void reset();

    // Where the file lives; empty without a usable folder.
    std::filesystem::path filePath() const;
    // For tests that stop a write between the temporary file and the rename.
    void setWriteOptions(kite::WholeFileOptions options) { writeOptions_ = std::move(options); }

private:
    // Removes the temporary files interrupted writes left in the folder (see above).
    void removeLeftovers() const;

    ParentSettings settings_;
    std::filesystem::path folder_;
    bool writable_ = false;
    kite::WholeFileOptions writeOptions_{.durable = true};
};

ParentSettingsStore& parentSettingsStore();
const ParentSettings& parentSettings();

// The data folder the desktop uses when --data does not name one: $XDG_CONFIG_HOME/plumora
// when that is set to an absolute path, else ~/.config/plumora; nothing (with the reason
// in `why`) when neither is known.
std::optional<std::filesystem::path> defaultDesktopDataFolder(std::string* why);
