// The XML plist reader: the value tree, malformed and truncated documents, base64,
// the point and rectangle strings of frame lists, and the safe number look-ups.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/assets/Plist.h"
#include "tests/engine/TempAssetRoot.h"

namespace kite {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::plistDocument;

// Hands the text to parsePlist as bytes. The length comes from size() and not from a terminator,
// so the zero byte that opens the "binary junk" case reaches the parser with the rest. The span
// only borrows the string, which is enough because the call ends before the string goes.
std::optional<PlistValue> parseText(const std::string& text, std::string* error = nullptr) {
    return parsePlist(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), error);
}

TEST(Plist, ReadsEveryValueKind) {
    // The blob is split over two indented lines on purpose: with the white space dropped, TWFu
    // gives "Man" and TWE= gives "Ma", five bytes in one run.
    std::string doc = plistDocument(R"(
<dict>
  <key>name</key><string>rainbow &amp; stars</string>
  <key>count</key><integer>-42</integer>
  <key>big</key><integer>9007199254740993</integer>
  <key>ratio</key><real>2.5e-1</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>blob</key><data>
    TWFu
    TWE=
  </data>
  <key>when</key><date>2021-03-04T05:06:07Z</date>
  <key>list</key><array><integer>1</integer><string>two</string><dict/></array>
  <key>numericText</key><string> 12.5 </string>
  <key>nested</key><dict><key>inner</key><dict><key>x</key><real>3</real></dict></dict>
</dict>)");
    std::string error;
    auto root = parseText(doc, &error);
    // A failed parse has to end the test here, because root is dereferenced on the next line.
    ASSERT_TRUE(root) << error;
    const PlistDict* d = root->asDict();
    ASSERT_NE(d, nullptr);

    EXPECT_EQ(plistString(*d, "name"), "rainbow & stars");
    EXPECT_EQ(plistNumber(*d, "count", 0), -42);
    // 9007199254740993 is 2^53 + 1, which a double would round to 9007199254740992. Reading the
    // int64_t alternative directly shows that integers are stored whole and not passed through a
    // double.
    EXPECT_EQ(std::get<int64_t>(plistGet(*d, "big")->value), 9007199254740993);
    EXPECT_EQ(plistNumber(*d, "ratio", 0), 0.25);
    EXPECT_EQ(plistGet(*d, "on")->asBool(), true);
    EXPECT_EQ(plistGet(*d, "off")->asBool(), false);
    // A number is not taken for a flag: asBool gives nullopt for -42, which callers can tell apart
    // from a real false.
    EXPECT_EQ(plistGet(*d, "count")->asBool(), std::nullopt);
    EXPECT_EQ(*plistGet(*d, "blob")->asData(), (PlistData{'M', 'a', 'n', 'M', 'a'}));
    // A date is kept as its text, so it is read with the string look-up.
    EXPECT_EQ(plistString(*d, "when"), "2021-03-04T05:06:07Z");
    // Text converts to a number if all of it is one, spaces around it aside. "rainbow & stars" is
    // not, so the next look-up gives its fallback of -1.
    EXPECT_EQ(plistNumber(*d, "numericText", 0), 12.5);
    EXPECT_EQ(plistNumber(*d, "name", -1), -1);

    const PlistArray* list = plistGet(*d, "list")->asArray();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0].asNumber(), 1.0);
    EXPECT_EQ(*(*list)[1].asString(), "two");
    EXPECT_TRUE((*list)[2].asDict()->empty());

    const PlistDict* inner = plistGet(*plistGet(*d, "nested")->asDict(), "inner")->asDict();
    EXPECT_EQ(plistNumber(*inner, "x", 0), 3.0);
    // An absent key is a null pointer from plistGet, while the typed look-ups answer with the
    // caller's fallback.
    EXPECT_EQ(plistGet(*d, "absent"), nullptr);
    EXPECT_EQ(plistString(*d, "absent", "fallback"), "fallback");
}

TEST(Plist, MalformedDocumentsGiveNothingAndAReason) {
    // The three truncated cases are prefixes of this valid document. Their cut points are searched
    // for, so they don't depend on how long the wrapper of plistDocument is.
    std::string good = plistDocument("<dict><key>a</key><integer>1</integer><key>b</key><string>x</string></dict>");
    // Each of the 200 arrays is closed again, so the text is well-formed and depth is the one
    // thing left to refuse.
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "<array>";
    for (int i = 0; i < 200; ++i) deep += "</array>";

    // The reason is matched as a part of the message, and "" accepts any wording. The junk string
    // needs its explicit length of 5, since a string built from the literal alone would stop at
    // the leading zero byte and repeat the "empty" case.
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty", "", "malformed XML"},
        {"not XML", "frames = {}", "malformed XML"},
        {"binary junk", std::string("\x00\x01\xff\xfe<", 5), ""},
        {"cut in a tag", good.substr(0, good.find("<integer>") + 4), "malformed XML"},
        {"cut after a key", good.substr(0, good.find("</key>") + 6), "malformed XML"},
        {"cut before the end", good.substr(0, good.size() - 10), "malformed XML"},
        {"other root", "<dict><key>a</key><true/></dict>", "no <plist>"},
        {"empty plist", plistDocument(""), "empty <plist>"},
        {"unknown element", plistDocument("<dict><key>a</key><float>1</float></dict>"), "unknown element <float>"},
        {"key without value", plistDocument("<dict><key>a</key></dict>"), "key \"a\" has no value"},
        {"value without key", plistDocument("<dict><string>a</string></dict>"), "without a key"},
        {"bad integer", plistDocument("<integer>12abc</integer>"), "bad integer"},
        {"empty integer", plistDocument("<integer></integer>"), "bad integer"},
        {"bad real", plistDocument("<real>one</real>"), "bad real"},
        {"bad base64", plistDocument("<data>ab$d</data>"), "bad base64"},
        {"too deep", plistDocument(deep), "too deep"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop, so a message left by an earlier case can't pass for this one.
        std::string error;
        EXPECT_FALSE(parseText(c.text, &error)) << c.name;
        // Needed beside the substring check, because every string, even an empty one, contains "".
        EXPECT_THAT(error, Not(IsEmpty())) << c.name;
        EXPECT_THAT(error, HasSubstr(c.reason)) << c.name;
    }
}

// Padding may be left out, so "TQ" gives "M" just as "TQ==" does. One character over a group of
// four carries only 6 bits, less than a byte, so "T" and "TWFuT" are refused. Data after padding
// and the '-' of the URL alphabet are refused too.
TEST(Plist, Base64ToleratesLineBreaksAndRefusesStrayCharacters) {
    const struct {
        const char* text;
        // nullopt stands for a refusal and "" for a valid decode of no bytes; the two must not be
        // mixed up.
        std::optional<std::string> bytes;
    } cases[] = {
        {"", ""},
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"TQ", "M"},
        {" TW\n\tFu\r\n ", "Man"},
        {"T", std::nullopt},
        {"TWFuT", std::nullopt},
        {"TQ==TQ==", std::nullopt},
        {"TW-u", std::nullopt},
    };
    for (const auto& c : cases) {
        auto decoded = decodeBase64(c.text);
        // Once both sides agree on having a value, c.bytes can be dereferenced below whenever
        // decoded holds something.
        ASSERT_EQ(decoded.has_value(), c.bytes.has_value()) << c.text;
        if (decoded) {
            EXPECT_EQ(std::string(decoded->begin(), decoded->end()), *c.bytes) << c.text;
        }
    }
}

// The whole string has to match. A missing brace or comma, a word in place of a number or text
// after the last brace gives nullopt, never a partly filled value.
TEST(Plist, PointsAndRectsOfFrameLists) {
    const struct {
        const char* text;
        std::optional<Vec2> point;
    } points[] = {
        {"{1,2}", Vec2{1, 2}},
        {"{ -3.5 , 4e1 }", Vec2{-3.5f, 40}},
        {"  {0,0}  ", Vec2{0, 0}},
        {"{1,2", std::nullopt},
        {"{1}", std::nullopt},
        {"{a,b}", std::nullopt},
        {"{1,2}x", std::nullopt},
        {"{{1,2},{3,4}}", std::nullopt},
        {"", std::nullopt},
    };
    // Optionals are compared as a whole: a refusal equals only nullopt, and a parsed point must
    // match in both coordinates.
    for (const auto& c : points) EXPECT_EQ(parsePlistPoint(c.text), c.point) << c.text;

    // The first pair is the origin and the second the size. Negative origins and zero sizes are
    // valid, but the four numbers in a single pair of braces are not.
    const struct {
        const char* text;
        std::optional<Rect> rect;
    } rects[] = {
        {"{{1,2},{3,4}}", Rect{1, 2, 3, 4}},
        {"{ { 10 , 20 } , { 30.5 , 40 } }", Rect{10, 20, 30.5f, 40}},
        {"{{-1,-2},{0,0}}", Rect{-1, -2, 0, 0}},
        {"{{1,2},{3,4}", std::nullopt},
        {"{{1,2}{3,4}}", std::nullopt},
        {"{1,2,3,4}", std::nullopt},
        {"{{1,2},{3,x}}", std::nullopt},
        {"{{1,2},{3,4}} trailing", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const auto& c : rects) EXPECT_EQ(parsePlistRect(c.text), c.rect) << c.text;
}

TEST(Plist, NarrowNumbersClampInsteadOfOverflowing) {
    // 1e300 fits a double but not a float or an int, and 30000000000 is beyond the int limit of
    // 2147483647. Converting such a value directly is undefined in C++, so the look-ups have to
    // clamp first.
    auto root = parseText(plistDocument(
        "<dict><key>huge</key><real>1e300</real><key>tiny</key><real>-1e300</real>"
        "<key>many</key><integer>30000000000</integer><key>text</key><string>abc</string>"
        "<key>third</key><real>0.333</real></dict>"));
    ASSERT_TRUE(root);
    const PlistDict& d = *root->asDict();
    EXPECT_EQ(plistFloat(d, "huge", 0), FLT_MAX);
    EXPECT_EQ(plistFloat(d, "tiny", 0), -FLT_MAX);
    // Clamping is for numbers only: text that isn't a number gives the fallback, as an absent key
    // does.
    EXPECT_EQ(plistFloat(d, "text", 7), 7);
    EXPECT_EQ(plistFloat(d, "absent", 7), 7);
    EXPECT_FLOAT_EQ(plistFloat(d, "third", 0), 0.333f);
    EXPECT_EQ(plistInt(d, "many", 0), INT_MAX);
    // The same real entry clamps to the limits of whichever type is asked for.
    EXPECT_EQ(plistInt(d, "tiny", 0), INT_MIN);
    EXPECT_EQ(plistInt(d, "text", 5), 5);
}

}  // namespace
}  // namespace kite
