// The parents' settings file: reading damaged files as defaults with error lines, a write
// stopped between the temporary file and the rename and what it leaves behind, a folder
// that cannot be used, and the settings kept from one run to the next.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/ParentSettings.h"
#include "tests/app/AppTestSupport.h"

namespace {

using namespace apptest;

class ParentSettingsFile : public FreshWorld {};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

std::vector<std::string> errorLines() { return linesStarting(loggedLines(), "error "); }

TEST_F(ParentSettingsFile, DamagedTextIsReadAsDefaultsWithAnErrorLinePerBadLine) {
    std::mt19937 random(5);
    std::string noise;
    for (int i = 0; i < 3000; ++i) noise += char(random() & 0xff);
    noise[100] = '\0';
    struct Case {
        const char* what;
        std::string text;
        ParentSettings expected;
        std::vector<std::string> errors;  // each an error line's start
    };
    const std::vector<Case> cases = {
        {"a good file", "# comment\nmusic=off\n  sounds = off  # trailing\ntime-limit=20\n", {false, false, 20}, {}},
        {"a file the game wrote", formatParentSettings({false, true, 30}), {false, true, 30}, {}},
        {"random bytes", noise, {}, {"error settings F: not a text file"}},
        {"a half-written last line", "music=off\nsounds=off\ntime-limit=2", {false, false, 0},
         {"error settings F:3: time-limit: expected off, 10, 20 or 30, got \"2\""}},
        {"a line cut before its =", "music=off\nsou", {false, true, 0}, {"error settings F:2: expected key=value"}},
        {"a huge line", "music=off\nsounds=" + std::string(20000, 'x') + "\n", {false, true, 0},
         {"error settings F:2: line too long (20007 bytes)"}},
        {"a huge file", std::string(ParentSettingsStore::kLargestFile + 1, '#'), {}, {"error settings F: too large"}},
        {"unknown keys and values", "volume=3\nmusic=maybe\n\x01\x02=on\n", {},
         {"error settings F:1: unknown key \"volume\"", "error settings F:2: music: expected on or off, got \"maybe\"",
          "error settings F:3: unknown key \"??\""}},
        {"a byte-order mark", "\xEF\xBB\xBFmusic=off\r\n", {false, true, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kite::eventLog().clear();
        EXPECT_EQ(parseParentSettings(c.text, "F"), c.expected);
        std::vector<std::string> errors = errorLines();
        ASSERT_EQ(errors.size(), c.errors.size()) << joinedLines(errors);
        for (size_t i = 0; i < errors.size(); ++i) EXPECT_EQ(errors[i].rfind(c.errors[i], 0), 0u) << errors[i];
    }
    // Forty bad lines report the first eight and how many more there were.
    kite::eventLog().clear();
    std::string bad;
    for (int i = 0; i < 40; ++i) bad += "nonsense\n";
    parseParentSettings(bad, "F");
    std::vector<std::string> errors = errorLines();
    ASSERT_EQ(errors.size(), 9u);
    EXPECT_EQ(errors.back(), "error settings F: 32 more bad lines");
}

TEST_F(ParentSettingsFile, ADamagedFileGivesDefaultsAndTheNextChangeWritesAGoodOne) {
    TempDir dir;
    dir.write("settings.ini", "music=off\nsounds=\x80\x81\ntime-limit=10\n");
    ParentSettingsStore store;
    EXPECT_EQ(store.useFolder(dir.path()), (ParentSettings{false, true, 10}));
    EXPECT_EQ(errorLines().size(), 1u) << joinedLines(loggedLines());
    EXPECT_TRUE(store.change({false, false, 10}));
    EXPECT_EQ(readFile(dir.path() / "settings.ini"), formatParentSettings({false, false, 10}));
    kite::eventLog().clear();
    ParentSettingsStore again;
    EXPECT_EQ(again.useFolder(dir.path()), (ParentSettings{false, false, 10}));
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(ParentSettingsFile, AWriteStoppedBeforeTheRenameLeavesTheOldSettings) {
    TempDir dir;
    {
        ParentSettingsStore store;
        store.useFolder(dir.path());
        ASSERT_TRUE(store.change({false, true, 20}));
    }
    const std::string before = readFile(dir.path() / "settings.ini");
    // The process dies with the new settings whole in the temporary file, not yet renamed.
    EXPECT_EXIT(
        {
            ParentSettingsStore store;
            store.useFolder(dir.path());
            store.setWriteOptions({.durable = true, .beforeRename = [](const std::filesystem::path&) { _exit(7); }});
            store.change({true, false, 30});
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_EQ(readFile(dir.path() / "settings.ini"), before);
    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename() != "settings.ini") ++leftovers;
    EXPECT_EQ(leftovers, 1) << "the temporary file stays beside the old one, which alone is read";
    ParentSettingsStore next;
    EXPECT_EQ(next.useFolder(dir.path()), (ParentSettings{false, true, 20}));
    EXPECT_TRUE(errorLines().empty()) << joinedLines(loggedLines());
}

TEST_F(ParentSettingsFile, WhatInterruptedWritesLeftIsRemovedAtTheNextStartAndSave) {
    TempDir dir;
    const std::filesystem::path folder = dir.path() / "data";
    const std::filesystem::path outside = dir.path() / "outside";
    const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    auto oldFile = [&](const std::filesystem::path& path) {
        dir.write(std::filesystem::relative(path, dir.path()).string(), "x");
        std::filesystem::last_write_time(path, hourAgo);
    };
    oldFile(outside / "settings.ini.part3");
    oldFile(outside / "kept.txt");
    // Only old regular files under the store's own temporary names go.
    struct Case {
        const char* name;
        bool removed;
    } cases[] = {
        {"settings.ini.part0", true},     {"settings.ini.part417", true}, {".write-check.part12", true},
        {"settings.ini.part", false},     {"settings.ini.partX", false},  {"settings.ini.part3.bak", false},
        {"settings.ini.part-1", false},   {"other.ini.part2", false},     {"xsettings.ini.part2", false},
        {"Settings.ini.part2", false},    {"notes.txt", false},
    };
    for (const Case& c : cases) oldFile(folder / c.name);
    // A folder, a link to a file outside and one in a subfolder under such names stay too.
    std::filesystem::create_directories(folder / "settings.ini.part7");
    std::filesystem::create_symlink(outside / "settings.ini.part3", folder / "settings.ini.part8");
    oldFile(folder / "sub" / "settings.ini.part9");
    // A young one may be another copy of the game writing: it stays until it is old.
    dir.write("data/settings.ini.part5", "x");

    ParentSettingsStore store;
    store.useFolder(folder);
    for (const Case& c : cases) EXPECT_NE(std::filesystem::exists(folder / c.name), c.removed) << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "settings.ini.part7"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "settings.ini.part8"));
    EXPECT_TRUE(std::filesystem::exists(outside / "settings.ini.part3"));
    EXPECT_TRUE(std::filesystem::exists(outside / "kept.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder / "sub" / "settings.ini.part9"));
    EXPECT_TRUE(std::filesystem::exists(folder / "settings.ini.part5"));

    // A save goes through the leftovers that have grown old since the start.
    std::filesystem::last_write_time(folder / "settings.ini.part5", hourAgo);
    oldFile(folder / "settings.ini.part6");
    ASSERT_TRUE(store.change({false, true, 10}));
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.ini.part5"));
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.ini.part6"));
    EXPECT_EQ(readFile(folder / "settings.ini"), formatParentSettings({false, true, 10}));
    EXPECT_TRUE(errorLines().empty()) << joinedLines(loggedLines());
}

TEST_F(ParentSettingsFile, AFolderThatCannotBeMadeGivesOneErrorAndTheSettingsLiveInMemory) {
    TempDir dir;
    // A file where a folder should be: no folder can be made under it (even for root).
    const std::string file = dir.write("plain-file", "x");
    ParentSettingsStore store;
    store.useFolder(std::filesystem::path(file) / "plumora");
    EXPECT_TRUE(store.change({false, true, 10}));
    EXPECT_TRUE(store.change({false, false, 10}));
    EXPECT_EQ(store.current(), (ParentSettings{false, false, 10}));
    const std::vector<std::string> errors = errorLines();
    ASSERT_EQ(errors.size(), 1u) << joinedLines(errors);
    EXPECT_NE(errors[0].find("cannot make the folder"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("kept in memory"), std::string::npos) << errors[0];
}

TEST_F(ParentSettingsFile, ANewFolderIsMadeAndAMissingFileMeansDefaults) {
    TempDir dir;
    ParentSettingsStore store;
    EXPECT_EQ(store.useFolder(dir.path() / "config" / "plumora"), ParentSettings{});
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "config" / "plumora"));
    EXPECT_TRUE(errorLines().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "config" / "plumora" / "settings.ini"));
}

TEST_F(ParentSettingsFile, TheDesktopFolderFollowsXdgConfigHomeThenHome) {
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    const char* savedHome = std::getenv("HOME");
    const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(defaultDesktopDataFolder(nullptr), std::filesystem::path("/tmp/xdg/plumora"));
    // A relative XDG_CONFIG_HOME is ignored, as the base-directory rules say.
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(defaultDesktopDataFolder(nullptr), std::filesystem::path("/home/someone/.config/plumora"));
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    std::string why;
    EXPECT_EQ(defaultDesktopDataFolder(&why), std::nullopt);
    EXPECT_FALSE(why.empty());
    if (savedXdg) ::setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
    if (savedHome) ::setenv("HOME", home.c_str(), 1);
}

TEST_F(ParentSettingsFile, TheSettingsAreKeptFromOneRunToTheNext) {
    TempDir dir;
    const std::string data = (dir.path() / "data").string();
    HeadlessOptions options;
    options.assets = PLUMORA_ASSET_DIR;
    options.noGate = true;
    options.data = data;
    // First run: music and sounds off, a 20-minute limit.
    RunResult first = runScript(dir,
                                "wait 1.2\ntap parentsButton\ntap musicSwitch\ntap soundSwitch\n"
                                "tap timeLimit\ntap timeLimit\ntap parentsClose\n",
                                options, "first.play");
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(readFile(std::filesystem::path(data) / "settings.ini"), formatParentSettings({false, false, 20}));
    // Second run: the title is silent from the start, and the area shows what was kept.
    RunResult second = runScript(dir,
                                 "wait 1.2\ntap playButton\nwait-scene MommyCare\n"
                                 "wait 1\n",
                                 options, "second.play");
    ASSERT_EQ(second.code, 0) << second.err;
    const std::vector<std::string> lines = second.lines();
    EXPECT_TRUE(linesStarting(lines, "music ").empty()) << second.out;
    EXPECT_TRUE(linesStarting(lines, "sfx ").empty()) << second.out;
    EXPECT_TRUE(linesStarting(lines, "error").empty()) << second.out;
    // The limit was kept too: it counts from the launch of the second run.
    RunResult third = runScript(dir, "wait 1262\nexpect visible restPicture\n", options, "third.play");
    EXPECT_EQ(third.code, 0) << third.out;
    EXPECT_TRUE(contains(third.lines(), "rest shown")) << third.out;
    // Without --data nothing is read or written.
    options.data.clear();
    RunResult plain = runScript(dir, "wait 1\n", options, "plain.play");
    EXPECT_FALSE(linesStarting(plain.lines(), "music ").empty()) << plain.out;
}

}  // namespace
