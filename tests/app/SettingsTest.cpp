// The web-address settings and the config file that overrides them: each bad line is
// reported with its file and line, and the rest of the file still applies.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/SceneServices.h"
#include "app/Settings.h"
#include "tests/app/AppTestSupport.h"

namespace {

using SettingsFile = apptest::FreshWorld;

TEST_F(SettingsFile, DefaultsAreWebAddressesTheScenesCanOpen) {
    const Settings& d = defaultSettings();
    for (const std::string* url : {&d.appStoreUrl, &d.makerStoreUrl, &d.privacyUrl})
        EXPECT_EQ(url->rfind("https://", 0), 0u) << *url;
    EXPECT_EQ(appStoreUrl(), d.appStoreUrl);
    EXPECT_EQ(makerStoreUrl(), d.makerStoreUrl);
    EXPECT_EQ(privacyPolicyUrl(), d.privacyUrl);
}

TEST_F(SettingsFile, EachBadLineIsReportedAndTheRestApplies) {
    const Settings& d = defaultSettings();
    struct Case {
        std::string text;
        // Holds all three addresses, not just the changed ones. A refused or absent key is
        // expected at its default, so a line that spilled into another setting would also show.
        Settings expected;
        std::vector<std::string> errors;  // without the "error config cfg:" prefix
    };
    // Each row is one whole config text. The row that sets app_store_url twice expects the later
    // line to win without an error. Of two byte-order marks only the first is dropped; the second
    // becomes part of the key, which is then unknown. The 3000-letter host makes an address of
    // 3008 bytes, over the 2048 limit.
    const Case cases[] = {
        {"app_store_url=https://a.example/app\nmaker_store_url=https://a.example/maker\n"
         "privacy_url=https://a.example/privacy\n",
         {"https://a.example/app", "https://a.example/maker", "https://a.example/privacy"},
         {}},
        {"# our links\n\n   privacy_url =  https://a.example/p#top  \r\n",
         {d.appStoreUrl, d.makerStoreUrl, "https://a.example/p#top"},
         {}},
        {"colour=blue\nprivacy_url=https://a.example/p\n",
         {d.appStoreUrl, d.makerStoreUrl, "https://a.example/p"},
         {"1: unknown key \"colour\""}},
        {"just some words\napp_store_url=http://a.example/app\n",
         {"http://a.example/app", d.makerStoreUrl, d.privacyUrl},
         {"1: expected key=value"}},
        {"=https://a.example/\n", {d.appStoreUrl, d.makerStoreUrl, d.privacyUrl}, {"1: expected key=value"}},
        {"maker_store_url=ftp://a.example/\nprivacy_url=https://a.example/has space\n",
         {d.appStoreUrl, d.makerStoreUrl, d.privacyUrl},
         {"1: maker_store_url: only http and https", "2: privacy_url: contains a space"}},
        // A blank and then `#` starts a comment; a `#` inside the address is its fragment.
        {"app_store_url=https://a.example/app # the store\nmaker_store_url = https://a.example/m#x\t#\tours\n"
         "privacy_url=https://a.example/p#top#more #\n",
         {"https://a.example/app", "https://a.example/m#x", "https://a.example/p#top#more"},
         {}},
        {"privacy_url= # nothing yet\nwords # app_store_url=https://a.example/\n  # privacy_url=x\n",
         {d.appStoreUrl, d.makerStoreUrl, d.privacyUrl},
         {"1: privacy_url: ", "2: expected key=value"}},
        {"app_store_url=https://one.example\napp_store_url=https://two.example\n",
         {"https://two.example", d.makerStoreUrl, d.privacyUrl},
         {}},
        // A byte-order mark (as some editors write) is no part of the first key.
        {"\xEF\xBB\xBFprivacy_url=https://a.example/p\n", {d.appStoreUrl, d.makerStoreUrl, "https://a.example/p"}, {}},
        {"\xEF\xBB\xBF\xEF\xBB\xBFprivacy_url=https://a.example/p\n",
         {d.appStoreUrl, d.makerStoreUrl, d.privacyUrl},
         {"1: unknown key"}},
        // Addresses that are refused leave the default in place.
        {"privacy_url=https:///etc/passwd\napp_store_url=http://--help\nmaker_store_url=https://a.example:99999/\n",
         {d.appStoreUrl, d.makerStoreUrl, d.privacyUrl},
         {"1: privacy_url: no host", "2: app_store_url: not a valid host name", "3: maker_store_url: the port"}},
        {"privacy_url=https://a.example/\xC2\x85x\napp_store_url=https://" + std::string(3000, 'a') + "\n",
         {d.appStoreUrl, d.makerStoreUrl, d.privacyUrl},
         {"1: privacy_url: contains a control character", "2: app_store_url: longer than 2048 bytes"}},
    };
    for (const Case& c : cases) {
        // Settings outlive a call to applySettingsText, so without this reset an address accepted
        // in one row would still stand in the next, where a default is expected.
        resetSettings();
        // The log is shared too: errors left from the previous row would be counted in this one.
        kite::eventLog().clear();
        applySettingsText(c.text, "cfg");
        EXPECT_EQ(settings().appStoreUrl, c.expected.appStoreUrl) << c.text;
        EXPECT_EQ(settings().makerStoreUrl, c.expected.makerStoreUrl) << c.text;
        EXPECT_EQ(settings().privacyUrl, c.expected.privacyUrl) << c.text;
        std::vector<std::string> errors = apptest::linesStarting(apptest::loggedLines(), "error ");
        // ASSERT rather than EXPECT, because the loop below indexes c.errors by the position in
        // the logged list and would run past its end if more errors were logged than expected.
        ASSERT_EQ(errors.size(), c.errors.size()) << c.text;
        // Only the start of each message is compared, in file order. That lets a row give just the
        // telling part: "3: maker_store_url: the port" matches whatever words follow it.
        for (size_t i = 0; i < errors.size(); ++i)
            EXPECT_EQ(errors[i].rfind("error config cfg:" + c.errors[i], 0), 0u) << errors[i];
    }
}

TEST_F(SettingsFile, AFileThatCannotBeReadKeepsTheSettings) {
    apptest::TempDir dir;
    // Puts in a value that is not the default, so the checks below tell "left alone" apart from
    // "reset to defaults".
    applySettingsText("privacy_url=https://kept.example\n", "cfg");
    // A gigabyte (sparse: it costs no disk) is refused before a byte of it is read.
    const std::string huge = dir.write("huge.cfg", "privacy_url=https://huge.example\n");
    std::filesystem::resize_file(huge, uint64_t(1) << 30);
    // Three ways to fail: a path that does not exist, a directory, and a file over the size limit.
    // The settings are not restored between them, so the kept address has to survive all three in
    // a row.
    for (const std::string& path : {dir.file("absent.cfg"), dir.path().string(), huge}) {
        kite::eventLog().clear();
        EXPECT_FALSE(loadSettingsFile(path)) << path;
        EXPECT_EQ(settings().privacyUrl, "https://kept.example");
        std::vector<std::string> errors = apptest::linesStarting(apptest::loggedLines(), "error config " + path + ":");
        // Exactly one error line per path, and it names that path.
        EXPECT_EQ(errors.size(), 1u) << path;
    }
}

TEST_F(SettingsFile, AFileIsReadWithItsNameInTheMessages) {
    apptest::TempDir dir;
    // The second line has no "=", so it is a bad line in a file that can be read. Loading still
    // returns true: false is for a file that could not be read, while bad lines only show in the
    // log.
    std::string path = dir.write("links.cfg", "privacy_url=https://p.example\nwhat\n");
    EXPECT_TRUE(loadSettingsFile(path));
    EXPECT_EQ(privacyPolicyUrl(), "https://p.example");
    // The prefix carries the full path and line number 2, which shows that the path takes the
    // place "cfg" has in the tests that pass text directly.
    EXPECT_EQ(apptest::linesStarting(apptest::loggedLines(), "error config " + path + ":2: ").size(), 1u);
}

}  // namespace
