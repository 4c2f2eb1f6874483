// The sprite-frame cache: frame lists in formats 0 to 3, their textures, broken files
// and entries, reloading, and unknown frame names.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/TempAssetRoot.h"

namespace kite {
namespace {

using ::testing::HasSubstr;
using testing::plistDocument;
using SpriteFrameCacheTest = testing::TempAssetRoot;

// What a look-up should give once defaults are filled in: a frame without an offset has {0, 0},
// and one without an original size has the size of its rect.
struct ExpectedFrame {
    const char* name;
    // Width and height are kept as the list states them, even for a rotated frame:
    // {{40,2},{30,20}} stays 30 x 20 and isn't swapped to its shape in the sheet.
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size originalSize;
};

// One frame list with the texture it should lead to and the frames it should yield.
struct SheetCase {
    const char* format;
    const char* plistPath;
    // The texture name in a list is relative to the list's own folder, so "cut sheet.png" named by
    // a plist in "surgery scene/cuts" is looked for there.
    const char* texturePath;
    std::string body;
    std::vector<ExpectedFrame> frames;
};

// Returns a key with its dict and not a whole document, so it has to be inserted inside an outer
// dict. A null textureName leaves that entry out. The name goes into the XML as it is, so it
// mustn't hold characters that need escaping.
std::string metadata(int format, const char* textureName) {
    std::string m = "<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) + "</integer>";
    if (textureName) m += std::string("<key>textureFileName</key><string>") + textureName + "</string>";
    return m + "</dict>";
}

TEST_F(SpriteFrameCacheTest, ReadsFrameListsOfEveryFormat) {
    // Each format brings its own keys. Without metadata a list counts as format 0, and its texture
    // is the plist's path with .png as the extension; a negative original width of -24 is read as
    // 24. Formats 1 and 2 pack the rect into a "frame" string, and 2 adds "rotated". Format 3
    // renames the keys and adds aliases, each of which becomes a frame of its own with the same
    // values.
    const SheetCase cases[] = {
        {"0 without metadata",
         "mommycare/apple.plist",
         "mommycare/apple.png",
         "<dict><key>frames</key><dict>"
         "<key>apple - 1.png</key><dict><key>x</key><integer>2</integer><key>y</key><integer>3</integer>"
         "<key>width</key><integer>20</integer><key>height</key><integer>30</integer>"
         "<key>offsetX</key><real>1.5</real><key>offsetY</key><real>-2</real>"
         "<key>originalWidth</key><integer>-24</integer><key>originalHeight</key><integer>34</integer></dict>"
         "<key>apple - 2.png</key><dict><key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
         "<key>width</key><integer>8</integer><key>height</key><integer>9</integer></dict>"
         "</dict></dict>",
         {{"apple - 1.png", {2, 3, 20, 30}, false, {1.5f, -2}, {24, 34}},
          {"apple - 2.png", {0, 0, 8, 9}, false, {0, 0}, {8, 9}}}},
        {"1",
         "surgery scene/cuts/cutsprite.plist",
         "surgery scene/cuts/cut sheet.png",
         "<dict><key>frames</key><dict>"
         "<key>1.png</key><dict><key>frame</key><string>{{2,4},{10,12}}</string>"
         "<key>offset</key><string>{1,-1}</string><key>sourceSize</key><string>{12,14}</string></dict>"
         "<key>2.png</key><dict><key>frame</key><string>{{0,0},{5,6}}</string></dict>"
         "</dict>" + metadata(1, "cut sheet.png") + "</dict>",
         {{"1.png", {2, 4, 10, 12}, false, {1, -1}, {12, 14}}, {"2.png", {0, 0, 5, 6}, false, {0, 0}, {5, 6}}}},
        {"2",
         "surgery scene/stichingsheet.plist",
         "surgery scene/stichingsheet.png",
         "<dict><key>frames</key><dict>"
         "<key>f1.png</key><dict><key>frame</key><string>{{40,2},{30,20}}</string>"
         "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
         "<key>sourceColorRect</key><string>{{0,0},{30,20}}</string>"
         "<key>sourceSize</key><string>{30,20}</string></dict>"
         "<key>f2.png</key><dict><key>frame</key><string>{{0,0},{30,20}}</string><key>rotated</key><false/></dict>"
         "</dict>" + metadata(2, "stichingsheet.png") + "</dict>",
         {{"f1.png", {40, 2, 30, 20}, true, {0, 0}, {30, 20}}, {"f2.png", {0, 0, 30, 20}, false, {0, 0}, {30, 20}}}},
        {"3 with aliases",
         "mommycare/banana.plist",
         "mommycare/banana sheet.png",
         "<dict><key>frames</key><dict>"
         "<key>banana1.png</key><dict><key>aliases</key><array><string>banana copy.png</string></array>"
         "<key>spriteOffset</key><string>{2,3}</string><key>spriteSize</key><string>{16,18}</string>"
         "<key>spriteSourceSize</key><string>{20,24}</string>"
         "<key>textureRect</key><string>{{4,5},{16,18}}</string><key>textureRotated</key><true/></dict>"
         "</dict>" + metadata(3, "banana sheet.png") + "</dict>",
         {{"banana1.png", {4, 5, 16, 18}, true, {2, 3}, {20, 24}},
          {"banana copy.png", {4, 5, 16, 18}, true, {2, 3}, {20, 24}}}},
    };
    for (const auto& c : cases) {
        // Frames and log lines of the previous format are dropped, so they can neither satisfy nor
        // spoil the checks for this one.
        spriteFrameCache().clear();
        eventLog().clear();
        write(c.plistPath, plistDocument(c.body));
        // At 128 x 64 the texture is large enough for all the rects in the table, and the name
        // must be exactly the one the loader derives.
        writePng(c.texturePath, 128, 64);
        EXPECT_TRUE(spriteFrameCache().addSpriteFramesWithFile(c.plistPath)) << c.format << "\n" << errorText();
        EXPECT_TRUE(errors().empty()) << c.format << "\n" << errorText();
        for (const auto& e : c.frames) {
            const SpriteFrame* f = spriteFrameCache().frame(e.name);
            // Ends the test on a missing frame, as the checks that follow read through the
            // pointer.
            ASSERT_NE(f, nullptr) << c.format << " " << e.name;
            // An alias carries its own name, not the name of the frame it repeats.
            EXPECT_EQ(f->name, e.name);
            EXPECT_EQ(f->rect, e.rect) << c.format << " " << e.name;
            EXPECT_EQ(f->rotated, e.rotated) << c.format << " " << e.name;
            EXPECT_EQ(f->offset, e.offset) << c.format << " " << e.name;
            EXPECT_EQ(f->originalSize, e.originalSize) << c.format << " " << e.name;
            // The frame points to the texture cache's own object. find doesn't load anything, so
            // this also proves that the sheet loader stored the texture under this exact path.
            EXPECT_EQ(f->texture, textureCache().find(c.texturePath)) << c.format;
            EXPECT_FALSE(f->texture->missing) << c.format;
        }
    }
}

TEST_F(SpriteFrameCacheTest, BrokenFilesGiveOneErrorAndNoCrash) {
    // A sheet that would load, cut in half for the "truncated" case so that only the cut can be at
    // fault.
    std::string good = plistDocument(
        "<dict><key>frames</key><dict><key>a.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
        "</dict></dict>" + metadata(2, "s.png") + "</dict>");
    // A missing "frames" entry, one of the wrong kind and a document whose top isn't a dict share
    // one message. Format 7 is refused even though its list is empty, so the format is checked
    // whether or not there are frames to read.
    const struct {
        const char* name;
        std::string text;
        const char* error;
    } cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "cannot read sprite sheet \"s.plist\": malformed XML"},
        {"not a plist", "frames: a.png", "cannot read sprite sheet \"s.plist\""},
        {"no frames", plistDocument("<dict>" + metadata(2, "s.png") + "</dict>"), "no \"frames\" dict"},
        {"frames not a dict", plistDocument("<dict><key>frames</key><array/></dict>"), "no \"frames\" dict"},
        {"top is an array", plistDocument("<array/>"), "no \"frames\" dict"},
        {"unknown format",
         plistDocument("<dict><key>frames</key><dict/>" + metadata(7, "s.png") + "</dict>"),
         "unknown format 7"},
    };
    // The texture exists in all cases, so the single error allowed below can't be about it.
    writePng("s.png", 8, 8);
    for (const auto& c : cases) {
        // clear must also forget which files were already added. The same path is rewritten for
        // each case, and otherwise the cache would repeat its first answer without reading the new
        // text.
        spriteFrameCache().clear();
        eventLog().clear();
        write("s.plist", c.text);
        EXPECT_FALSE(spriteFrameCache().addSpriteFramesWithFile("s.plist")) << c.name;
        // The game then asks for the sheet's frames one by one: still the one line.
        for (const char* frame : {"a.png", "b.png", "c.png", "a.png"})
            EXPECT_EQ(spriteFrameCache().frame(frame), nullptr) << c.name;
        // The four look-ups above all return null and yet add no line. Compare
        // AnUnknownNameIsNullWithOneErrorPerName, where no sheet has failed and each unknown name
        // is logged once.
        ASSERT_EQ(errors().size(), 1u) << c.name << "\n" << errorText();
        EXPECT_THAT(errors()[0], HasSubstr(c.error)) << c.name;
        EXPECT_FALSE(spriteFrameCache().has("a.png")) << c.name;
    }
}

// A file that can't be read can't tell which names it would have held, so after its failure the
// look-ups of eating1.png to eating12.png stay quiet. The expected total is 1 line, not 13.
TEST_F(SpriteFrameCacheTest, AMissingSheetGivesOneLineForAllItsFrames) {
    EXPECT_FALSE(spriteFrameCache().addSpriteFramesWithFile("mommycare/eating.plist"));
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(spriteFrameCache().frame("eating" + std::to_string(i) + ".png"), nullptr);
    ASSERT_EQ(errors().size(), 1u) << errorText();
    EXPECT_THAT(errors()[0], HasSubstr("asset: cannot read \"mommycare/eating.plist\": no such file"));
}

TEST_F(SpriteFrameCacheTest, FramesThatParseStayWhenOthersAreBroken) {
    // Three of the four entries are bad in different ways: no rect, an offset that doesn't parse,
    // and a string where a dict belongs. The report names the first and counts the others, hence
    // "(and 2 more)".
    write("sheet.plist",
          plistDocument("<dict><key>frames</key><dict>"
                        "<key>good.png</key><dict><key>frame</key><string>{{1,1},{4,4}}</string></dict>"
                        "<key>nofr.png</key><dict><key>offset</key><string>{0,0}</string></dict>"
                        "<key>offs.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
                        "<key>offset</key><string>{zero}</string></dict>"
                        "<key>text.png</key><string>{{0,0},{4,4}}</string>"
                        "</dict>" + metadata(2, "sheet.png") + "</dict>"));
    writePng("sheet.png", 16, 16);
    // The result is false as soon as one frame is bad, so false doesn't mean that nothing was
    // added.
    EXPECT_FALSE(spriteFrameCache().addSpriteFramesWithFile("sheet.plist"));
    ASSERT_EQ(errors().size(), 1u) << errorText();
    // Frames are read in name order, so the first problem is "nofr.png"'s.
    EXPECT_THAT(errors()[0], HasSubstr("sprite sheet \"sheet.plist\": frame \"nofr.png\": missing \"frame\" (and 2 more)"));
    EXPECT_TRUE(spriteFrameCache().has("good.png"));
    // "offs.png" has a valid rect, but its bad offset drops the whole frame instead of being read
    // as zero. Only an offset that is absent gets the default.
    for (const char* broken : {"nofr.png", "offs.png", "text.png"}) EXPECT_FALSE(spriteFrameCache().has(broken));

    // Format 0 needs all four of x, y, width and height.
    write("old.plist", plistDocument("<dict><key>frames</key><dict><key>o.png</key><dict>"
                                     "<key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                                     "<key>width</key><string>wide</string><key>height</key><integer>2</integer>"
                                     "</dict></dict></dict>"));
    // This list has no metadata, so its texture is found by the plist's own name. The file is
    // there to keep a texture error out of the log.
    writePng("old.png", 4, 4);
    // Only the log is emptied: the first sheet's error is gone and the count starts again at zero.
    eventLog().clear();
    EXPECT_FALSE(spriteFrameCache().addSpriteFramesWithFile("old.plist"));
    ASSERT_EQ(errors().size(), 1u) << errorText();
    // A width that is present but not a number is reported as bad, in place of a silent default
    // that would give an empty frame.
    EXPECT_THAT(errors()[0], HasSubstr("frame \"o.png\": bad \"width\""));
}

TEST_F(SpriteFrameCacheTest, AMissingTextureLeavesCheckerFramesOfTheDesignedSize) {
    // A texture name with ".." is refused like a missing file, even where one exists.
    writePng("chery.png", 8, 8);
    // Both names are joined to the folder "mommycare". The image written above lies one level
    // higher, so the first name finds no file, and the second would reach it if ".." were allowed.
    const struct {
        const char* textureName;
        const char* error;
    } cases[] = {
        {"chery.png", "cannot read \"mommycare/chery.png\": no such file"},
        {"../chery.png", "refused path \"mommycare/../chery.png\""},
    };
    for (const auto& c : cases) {
        // Adds the texture name to each failure message in this scope, so the checks below need
        // not repeat it.
        SCOPED_TRACE(c.textureName);
        spriteFrameCache().clear();
        eventLog().clear();
        write("mommycare/chery.plist",
              plistDocument("<dict><key>frames</key><dict><key>cherry1.png</key><dict>"
                            "<key>frame</key><string>{{100,200},{30,40}}</string><key>rotated</key><true/>"
                            "<key>offset</key><string>{3,4}</string><key>sourceSize</key><string>{32,44}</string>"
                            "</dict></dict>" + metadata(2, c.textureName) + "</dict>"));
        // The result is false although the frame list itself is fine and its frame can be looked
        // up afterwards.
        EXPECT_FALSE(spriteFrameCache().addSpriteFramesWithFile("mommycare/chery.plist"));
        // The texture's failure makes one line in total; the sheet adds none of its own.
        ASSERT_EQ(errors().size(), 1u) << errorText();
        EXPECT_THAT(errors()[0], HasSubstr(c.error));
        const SpriteFrame* f = spriteFrameCache().frame("cherry1.png");
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->texture->missing);
        // The listed rect {100, 200, 30, 40} would lie outside a 64 x 64 checker, so the frame
        // shows the whole checker, upright. The original size of 32 x 44 is kept, which leaves a
        // layout built on it unchanged.
        EXPECT_EQ(f->rect, (Rect{0, 0, 64, 64}));
        EXPECT_FALSE(f->rotated);
        EXPECT_EQ(f->originalSize, (Size{32, 44}));
    }
}

TEST_F(SpriteFrameCacheTest, ReAddingIsANoOpAndFramePointersStayValid) {
    // Builds sheets that differ only in the rect of one frame name. Both ask for "x.png", which
    // means a/x.png or b/x.png depending on the folder the sheet is in.
    auto sheet = [](const char* rect) {
        return plistDocument(std::string("<dict><key>frames</key><dict><key>shared.png</key><dict>"
                                         "<key>frame</key><string>") + rect +
                             "</string></dict></dict>" + metadata(1, "x.png") + "</dict>");
    };
    write("a/one.plist", sheet("{{0,0},{4,4}}"));
    write("b/two.plist", sheet("{{8,8},{2,2}}"));
    writePng("a/x.png", 16, 16);
    writePng("b/x.png", 16, 16);

    ASSERT_TRUE(spriteFrameCache().addSpriteFramesWithFile("a/one.plist"));
    // This pointer is held over all the later calls, as a sprite on screen would hold it.
    const SpriteFrame* shown = spriteFrameCache().frame("shared.png");
    // Changing the file on disk proves the second call reads nothing.
    write("a/one.plist", std::string("garbage"));
    EXPECT_TRUE(spriteFrameCache().addSpriteFramesWithFile("a/one.plist"));
    EXPECT_EQ(shown->rect, (Rect{0, 0, 4, 4}));

    // Another sheet with the same frame name overwrites it where it is.
    ASSERT_TRUE(spriteFrameCache().addSpriteFramesWithFile("b/two.plist"));
    // Frame names are shared by all sheets, and the sheet added last wins. The entry keeps its
    // address, so whoever holds the pointer sees the new rect and texture without asking again.
    EXPECT_EQ(spriteFrameCache().frame("shared.png"), shown);
    EXPECT_EQ(shown->rect, (Rect{8, 8, 2, 2}));
    EXPECT_EQ(shown->texture, textureCache().find("b/x.png"));

    // A failed file is not retried (and not logged again) either.
    EXPECT_FALSE(spriteFrameCache().addSpriteFramesWithFile("missing.plist"));
    // The cache remembers the outcome along with the path: a repeated call gives false after a
    // failure and true after a success.
    EXPECT_FALSE(spriteFrameCache().addSpriteFramesWithFile("missing.plist"));
    // The count covers the whole test, so replacing a frame of the same name isn't logged as an
    // error either.
    EXPECT_EQ(errors().size(), 1u) << errorText();
}

TEST_F(SpriteFrameCacheTest, AnUnknownNameIsNullWithOneErrorPerName) {
    // The two names alternate. A cache that remembered only the latest unknown name would log six
    // lines here instead of two.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(spriteFrameCache().frame("f11.png"), nullptr);
        EXPECT_EQ(spriteFrameCache().frame("apple - 9.png"), nullptr);
    }
    ASSERT_EQ(errors().size(), 2u) << errorText();
    // The lines come in the order in which the names were first requested.
    EXPECT_THAT(errors()[0], HasSubstr("asset: no sprite frame \"f11.png\""));
    EXPECT_THAT(errors()[1], HasSubstr("asset: no sprite frame \"apple - 9.png\""));
    EXPECT_FALSE(spriteFrameCache().has("f11.png"));
}

}  // namespace
}  // namespace kite
