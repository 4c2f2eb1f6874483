// Desktop link opening: which addresses are refused, and that the opener is spawned
// directly with the URL as its argument. No browser is started: tests use /bin/true.
#include <string>
#include <vector>

#include "app/LinkOpener.h"
#include "tests/app/AppTestSupport.h"

namespace {

using LinkOpener = apptest::FreshWorld;

TEST_F(LinkOpener, OnlyPlainWebAddressesAreOpened) {
    struct Case {
        std::string url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://tarnwell.com/plumora/privacy", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/a?b=c#frag", true},
        {"https://例え.jp/ページ", true},
        {"", false},
        {"https://", false},
        {"http:/example.org", false},
        {"ftp://example.org/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"example.org", false},
        {"--help", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nrm -rf", false},
        {"https://example.org/\ttab", false},
        {"https://example.org/\x7f", false},
        {std::string("https://example.org/\0x", 21), false},
    };
    for (const Case& c : cases) {
        kite::eventLog().clear();
        EXPECT_EQ(isWebUrl(c.url), c.accepted) << c.url;
        if (c.accepted) continue;
        // A refused address never reaches the opener, whatever the program.
        EXPECT_FALSE(openLinkWithProgram("/bin/true", c.url)) << c.url;
        std::vector<std::string> errors = apptest::linesStarting(apptest::loggedLines(), "error link: refused");
        EXPECT_EQ(errors.size(), 1u) << c.url;
        // The log line itself stays one line.
        for (const std::string& e : errors) EXPECT_EQ(e.find('\n'), std::string::npos);
    }
}

TEST_F(LinkOpener, ReportsWhetherTheOpenerCouldBeStarted) {
    EXPECT_TRUE(openLinkWithProgram("/bin/true", "https://tarnwell.com"));
    EXPECT_TRUE(openLinkWithProgram("true", "https://tarnwell.com"));
    EXPECT_TRUE(apptest::linesStarting(apptest::loggedLines(), "error").empty());

    EXPECT_FALSE(openLinkWithProgram("/nonexistent/opener", "https://tarnwell.com"));
    std::vector<std::string> errors = apptest::linesStarting(apptest::loggedLines(), "error link: cannot start");
    EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
