// XML property-list text: the frame list of a sprite sheet (format 2) and the small
// writer both plists are built with.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// A frame of a sheet: its name and its rectangle in texture pixels, y down from the
// texture's top-left corner.
struct FrameRect {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

std::string frameListPlist(const std::vector<FrameRect>& frames, int textureWidth,
                           int textureHeight, const std::string& textureFileName);

// Builds the dict body of a plist, two spaces a level, keys in the order written.
class PlistText {
public:
    void key(const std::string& k);
    void string(const std::string& k, const std::string& v);
    void integer(const std::string& k, long long v);
    void real(const std::string& k, double v);
    void boolean(const std::string& k, bool v);
    void beginDict(const std::string& k);
    void endDict();
    // The complete document around the top-level dict.
    std::string document() const;

private:
    void indent();
    std::string body_;
    int depth_ = 1;
};

// XML-escapes &, <, > and quotes.
std::string xmlEscape(const std::string& s);
// Shortest decimal text that reads back as the same double ("0.5", "-700", "0.0123").
std::string realText(double v);

}  // namespace assetgen
