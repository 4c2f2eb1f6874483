// The browser build's decimal from_chars (platform/web/FloatFromChars.h) against the
// standard library's own, which the native build has.
#include "platform/web/FloatFromChars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Runs the same texts through both parsers and expects the same error code, stop position and
// value, first for double and then for float.
TEST(WebFloatFromChars, AgreesWithTheStandardLibrary) {
    const char* const texts[] = {"0",    "1",     "-1.5",   "3.25e2", "1e-3",  ".5",   "5.",    "007",
                                 "1.5x", "12 ",   " 1",     "+1",     "-",     "",     "abc",   "e5",
                                 "0x10", "-0x1p3", "inf",   "-inf",   "nan",   "1e999", "1e-999", "0.000"};
    for (const char* text : texts) {
        const char* last = text + std::strlen(text);
        // The standard leaves the value alone on failure, so for "abc" both must still hold -42
        // afterwards.
        double ours = -42, theirs = -42;
        auto a = std::plumora_web::fromCharsFloating(text, last, ours);
        auto b = std::from_chars(text, last, theirs, std::chars_format::general);
        EXPECT_EQ(a.ec, b.ec) << "'" << text << "'";
        // How much was consumed matters too: "1.5x" must stop after three characters.
        EXPECT_EQ(a.ptr - text, b.ptr - text) << "'" << text << "'";
        // NaN is unequal even to itself, so it needs its own test.
        if (std::isnan(theirs))
            EXPECT_TRUE(std::isnan(ours)) << text;
        else
            EXPECT_EQ(ours, theirs) << "'" << text << "'";
    }
}

TEST(WebFloatFromChars, FloatOutOfRange) {
    // The first two fit a double but not a float, so the range has to be judged for the target
    // type.
    for (const char* text : {"1e300", "1e-50", "3.5"}) {
        const char* last = text + std::strlen(text);
        float ours = -42, theirs = -42;
        auto a = std::plumora_web::fromCharsFloating(text, last, ours);
        auto b = std::from_chars(text, last, theirs, std::chars_format::general);
        EXPECT_EQ(a.ec, b.ec) << text;
        EXPECT_EQ(ours, theirs) << text;
    }
}

}  // namespace
