// The page's query string to the web host's options.
#include "platform/web/WebOptions.h"

#include <gtest/gtest.h>

namespace {

// Feeds query strings to parseWebQuery() and checks both of its results, the options and the list
// of problems. Good flags fill the options, unknown keys are passed over silently, and bad values
// add a problem while the defaults stay.
TEST(WebQuery, ReadsTheDesktopsFlags) {
    std::vector<std::string> problems;
    WebOptions o = parseWebQuery("?autoplay&scene=NimboSurgery&route=screen=1&route=game%3D2&seed=7&log=console",
                                 &problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.scene, "NimboSurgery");
    // ASSERT, because the next lines index into the list.
    ASSERT_EQ(o.routes.size(), 2u);
    EXPECT_EQ(o.routes[0], (std::pair<std::string, int>{"screen", 1}));
    EXPECT_EQ(o.routes[1], (std::pair<std::string, int>{"game", 2}));
    EXPECT_EQ(o.seed, 7u);
    EXPECT_TRUE(o.seedGiven) << "the parents' gate follows it";
    EXPECT_TRUE(o.logToConsole);
}

TEST(WebQuery, EmptyAndUnknownGiveTheDefaults) {
    // Keys must match as a whole: "autoplayX" is not "autoplay".
    for (const char* query : {"", "?", "?&&", "?utm_source=x&fbclid=1", "?autoplayX=1"}) {
        std::vector<std::string> problems;
        WebOptions o = parseWebQuery(query, &problems);
        EXPECT_TRUE(problems.empty()) << query;
        EXPECT_FALSE(o.autoplay) << query;
        EXPECT_TRUE(o.scene.empty()) << query;
        EXPECT_TRUE(o.routes.empty()) << query;
        EXPECT_EQ(o.seed, 1u) << query;
        EXPECT_FALSE(o.seedGiven) << query;
        EXPECT_FALSE(o.logToConsole) << query;
    }
}

// Each row must give exactly one problem.
TEST(WebQuery, BadValuesAreProblemsAndLeftOut) {
    struct Case {
        const char* query;
        const char* problemStart;
    };
    const Case cases[] = {
        {"?seed=", "seed : expected a whole number"},
        {"?seed=-3", "seed -3: expected a whole number"},
        {"?seed=12abc", "seed 12abc: expected a whole number"},
        {"?route=screen", "route screen: "},
        {"?route=colour=1", "route colour=1: "},
        {"?route=screen=x", "route screen=x: "},
        {"?log=file", "log file: "},
        {"?scene=", "scene: "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems;
        WebOptions o = parseWebQuery(c.query, &problems);
        ASSERT_EQ(problems.size(), 1u) << c.query;
        // rfind() with position 0 matches only at the start, so the rest of the message is free to
        // change.
        EXPECT_EQ(problems[0].rfind(c.problemStart, 0), 0u) << c.query << " -> " << problems[0];
        EXPECT_TRUE(o.routes.empty()) << c.query;
        // The seed stays at its default of 1 in every row, those with a bad seed included.
        EXPECT_EQ(o.seed, 1u) << c.query;
        EXPECT_FALSE(o.logToConsole) << c.query;
    }
}

TEST(WebQuery, PercentDecoding) {
    // %41 is 'A', '+' is a space, and lower case hex digits are accepted.
    EXPECT_EQ(percentDecode("%41+b%2fc"), "A b/c");
    // A '%' without two hex digits after it stays.
    EXPECT_EQ(percentDecode("100%"), "100%");
    EXPECT_EQ(percentDecode("%4"), "%4");
    EXPECT_EQ(percentDecode("%zz1"), "%zz1");
    // The problem list is optional, and %43 is 'C'.
    EXPECT_EQ(parseWebQuery("?scene=Mommy%43are", nullptr).scene, "MommyCare");
}

}  // namespace
