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
        // The host: present, a valid name, no user name before it.
        {"https://tarnwell.com:443/plumora", true},
        {"http://192.168.1.20:8080/", true},
        {"https://[2001:db8::1]:8443/p", true},
        {"https://a-b.example.org./", true},
        {"https://x.example?q=1", true},
        {"https://x.example#top", true},
        {"https:///etc/passwd", false},
        {"http://--help", false},
        {"https://-a.example", false},
        {"https://a-.example", false},
        {"https://a..example", false},
        {"https://.example", false},
        {"https://a_b.example", false},
        {"https://user:secret@example.org/", false},
        {"https://example.org@evil.example/", false},
        {"https://" + std::string(64, 'a') + ".example", false},
        {"https://" + std::string(63, 'a') + ".example", true},
        {"https://[nothing]/", false},
        // The port: a number from 1 to 65535.
        {"https://example.org:65535/", true},
        {"https://example.org:99999/", false},
        {"https://example.org:0/", false},
        {"https://example.org:/", false},
        {"https://example.org:80a/", false},
        {"https://example.org:-1/", false},
        // C1 control characters (U+0085, the next line; U+009F), and bytes that are not UTF-8.
        {"https://example.org/\xc2\x85next", false},
        {"https://example.org/\xc2\x9f", false},
        {"https://example.org/\x85", false},
        {"https://example.org/\xc3\xa9t\xc3\xa9", true},
        {"https://exa\xc2\x85mple.org/", false},
        // At most 2,048 bytes.
        {"https://example.org/" + std::string(2048 - 20, 'p'), true},
        {"https://example.org/" + std::string(2048 - 19, 'p'), false},
        {"https://example.org/" + std::string(1 << 20, 'p'), false},
    };
    for (const Case& c : cases) {
        kite::eventLog().clear();
        EXPECT_EQ(isWebUrl(c.url), c.accepted) << c.url;
        if (c.accepted) continue;
        // A refused address never reaches the opener, whatever the program.
        EXPECT_FALSE(openLinkWithProgram("/bin/true", c.url)) << c.url;
        std::vector<std::string> errors = apptest::linesStarting(apptest::loggedLines(), "error link: refused");
        EXPECT_EQ(errors.size(), 1u) << c.url;
        // The log line itself stays one short line, without a control character.
        for (const std::string& e : errors) {
            EXPECT_EQ(e.find('\n'), std::string::npos);
            EXPECT_EQ(e.find("\xc2\x85"), std::string::npos);
            EXPECT_LT(e.size(), 400u);
        }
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
