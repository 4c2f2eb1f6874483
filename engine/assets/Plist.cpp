// XML property lists (pugixml) read into PlistValue trees, and the "{x,y}" /
// "{{x,y},{w,h}}" strings frame lists use for points and rectangles.

#include "engine/assets/Plist.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace kite {

namespace {

// Real files nest three or four levels; a deeper tree is broken or hostile, and
// refusing it keeps the recursive reader's stack small.
constexpr int kMaxDepth = 64;

// Returns a view into the caller's characters, so the result is valid only as long as they are.
// Text that is empty or all whitespace gives an empty view.
std::string_view trim(std::string_view s) {
    const char* space = " \t\r\n";
    auto first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(space);
    return s.substr(first, last - first + 1);
}

// Succeeds only if the number takes up the whole trimmed text: "12" reads as 12, while "12px"
// stops at the "p" and gives nothing. Values outside the range of T give nothing too, because
// from_chars reports them as an error.
template <class T>
std::optional<T> parseWhole(std::string_view s) {
    s = trim(s);
    // from_chars accepts a leading minus but not a plus, so the plus is dropped first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    T value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Recursive reader behind parsePlist. The first failure stops every level above it, so `error`
// ends up with the innermost reason.
struct Reader {
    // May be null when the caller does not want the reason.
    std::string* error;

    bool fail(const std::string& reason) {
        if (error) *error = reason;
        return false;
    }

    // Containers pass depth + 1 for their children and the top element starts at 0, so depth 64 is
    // still read and 65 is refused. On failure `out` may be left as it was; callers drop it.
    bool readValue(const pugi::xml_node& node, PlistValue& out, int depth) {
        if (depth > kMaxDepth) return fail("nesting too deep");
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) return readDict(node, out, depth);
        if (std::strcmp(name, "array") == 0) return readArray(node, out, depth);
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) {
            // An element without text yields "", so an empty <string/> is a valid empty string,
            // whereas an empty <integer/> or <real/> fails in parseWhole.
            out.value = std::string(node.child_value());
            return true;
        }
        if (std::strcmp(name, "integer") == 0) {
            auto v = parseWhole<int64_t>(node.child_value());
            if (!v) return fail(std::string("bad integer \"") + node.child_value() + "\"");
            out.value = *v;
            return true;
        }
        if (std::strcmp(name, "real") == 0) {
            auto v = parseWhole<double>(node.child_value());
            if (!v) return fail(std::string("bad real \"") + node.child_value() + "\"");
            out.value = *v;
            return true;
        }
        if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            out.value = name[0] == 't';
            return true;
        }
        if (std::strcmp(name, "data") == 0) {
            auto bytes = decodeBase64(node.child_value());
            if (!bytes) return fail("bad base64 data");
            out.value = std::move(*bytes);
            return true;
        }
        return fail(std::string("unknown element <") + name + ">");
    }

    // Pairs each <key> with the next element sibling. The dict is built aside and handed to `out`
    // only once every pair has been read. A repeated key keeps its last value.
    bool readDict(const pugi::xml_node& node, PlistValue& out, int depth) {
        auto dict = std::make_shared<PlistDict>();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            // Text or comments between elements are not entries.
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") != 0)
                return fail(std::string("<") + child.name() + "> without a key in <dict>");
            std::string key = child.child_value();
            // The value may be separated from its key by nodes that are not elements, so those are
            // stepped over.
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
            if (!valueNode) return fail("key \"" + key + "\" has no value");
            PlistValue value;
            if (!readValue(valueNode, value, depth + 1)) return false;
            (*dict)[key] = std::move(value);
            // Moves on to the value just read, so that the loop's own step lands after it;
            // otherwise the value would be taken for a key.
            child = valueNode;
        }
        out.value = std::move(dict);
        return true;
    }

    bool readArray(const pugi::xml_node& node, PlistValue& out, int depth) {
        auto array = std::make_shared<PlistArray>();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            PlistValue value;
            if (!readValue(child, value, depth + 1)) return false;
            array->push_back(std::move(value));
        }
        out.value = std::move(array);
        return true;
    }
};

// Reads "{a,b}" from the front of `s`, leaving `s` after the closing brace.
std::optional<Vec2> readPair(std::string_view& s) {
    s = trim(s);
    if (s.empty() || s.front() != '{') return std::nullopt;
    auto close = s.find('}');
    if (close == std::string_view::npos) return std::nullopt;
    // For "{3,4}" the closing brace is at index 4, so this takes the 3 characters "3,4".
    std::string_view inside = s.substr(1, close - 1);
    auto comma = inside.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    auto x = parseWhole<float>(inside.substr(0, comma));
    // A third number is refused here: in "{1,2,3}" the second part is "2,3", which is not a whole
    // number text.
    auto y = parseWhole<float>(inside.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    // Only a successful read consumes the pair, which lets parsePlistRect carry on from what
    // follows it.
    s.remove_prefix(close + 1);
    return Vec2{*x, *y};
}

}  // namespace

// Collects 6 bits per digit and emits a byte whenever 8 are there. "TQ==" gives 19 and 16, so bits
// is 1232; shifted right by the 4 left over, that is 77, the letter M. Empty text gives an empty
// vector, not a failure.
std::optional<PlistData> decodeBase64(std::string_view text) {
    PlistData out;
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int bitCount = 0;
    bool padding = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int digit = base64Digit(c);
        // Once a '=' has been seen, only more '=' or whitespace may follow.
        if (digit < 0 || padding) return std::nullopt;
        bits = (bits << 6) | uint32_t(digit);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            // The cast keeps the low 8 bits, so older digits still sitting higher up in `bits` do
            // no harm.
            out.push_back(uint8_t(bits >> bitCount));
        }
    }
    // Six leftover bits can only come from a lone trailing digit, which holds no byte.
    if (bitCount >= 6) return std::nullopt;
    return out;
}

// The pointer belongs to the shared dict and lives as long as some PlistValue still holds it.
// Copies of a PlistValue share one dict rather than duplicating it.
const PlistDict* PlistValue::asDict() const {
    auto* p = std::get_if<std::shared_ptr<PlistDict>>(&value);
    return p ? p->get() : nullptr;
}

const PlistArray* PlistValue::asArray() const {
    auto* p = std::get_if<std::shared_ptr<PlistArray>>(&value);
    return p ? p->get() : nullptr;
}

const std::string* PlistValue::asString() const { return std::get_if<std::string>(&value); }

// Booleans are not numbers here. Integers beyond 2^53 may be rounded by the conversion to double.
std::optional<double> PlistValue::asNumber() const {
    if (auto* i = std::get_if<int64_t>(&value)) return double(*i);
    if (auto* d = std::get_if<double>(&value)) return *d;
    if (auto* s = std::get_if<std::string>(&value)) return parseWhole<double>(*s);
    return std::nullopt;
}

// Strict, unlike asNumber: an integer 1 or a string "true" gives nothing.
std::optional<bool> PlistValue::asBool() const {
    if (auto* b = std::get_if<bool>(&value)) return *b;
    return std::nullopt;
}

const PlistData* PlistValue::asData() const { return std::get_if<PlistData>(&value); }

// The tree owns copies of all its text, so it outlives both `bytes` and the XML document. `error`
// is written only on failure.
std::optional<PlistValue> parsePlist(std::span<const uint8_t> bytes, std::string* error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size());
    if (!parsed) {
        if (error)
            *error = std::string("malformed XML (") + parsed.description() + " at byte " +
                     std::to_string(parsed.offset) + ")";
        return std::nullopt;
    }
    pugi::xml_node plist = doc.document_element();
    if (std::strcmp(plist.name(), "plist") != 0) {
        if (error) *error = "no <plist> element";
        return std::nullopt;
    }
    // Only the first element inside <plist> is read; later siblings are ignored.
    pugi::xml_node top = plist.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; });
    if (!top) {
        if (error) *error = "empty <plist>";
        return std::nullopt;
    }
    PlistValue value;
    Reader reader{error};
    if (!reader.readValue(top, value, 0)) return std::nullopt;
    return value;
}

std::optional<Vec2> parsePlistPoint(const std::string& s) {
    std::string_view rest = s;
    auto point = readPair(rest);
    // Anything but whitespace after the pair makes the whole string invalid.
    if (!point || !trim(rest).empty()) return std::nullopt;
    return point;
}

// Peels the string from the front. "{{2,4},{30,40}}" loses its outer brace, then the pair 2,4, the
// comma and the pair 30,40, which leaves "}" to be matched last.
std::optional<Rect> parsePlistRect(const std::string& s) {
    std::string_view rest = trim(s);
    if (rest.empty() || rest.front() != '{') return std::nullopt;
    rest.remove_prefix(1);
    auto origin = readPair(rest);
    rest = trim(rest);
    if (!origin || rest.empty() || rest.front() != ',') return std::nullopt;
    rest.remove_prefix(1);
    auto size = readPair(rest);
    rest = trim(rest);
    if (!size || rest.empty() || rest.front() != '}') return std::nullopt;
    rest.remove_prefix(1);
    if (!trim(rest).empty()) return std::nullopt;
    return Rect{origin->x, origin->y, size->x, size->y};
}

// The result points into `d`, so the tree it came from must be kept while it is used.
const PlistValue* plistGet(const PlistDict& d, const std::string& key) {
    auto it = d.find(key);
    return it == d.end() ? nullptr : &it->second;
}

double plistNumber(const PlistDict& d, const std::string& key, double fallback) {
    const PlistValue* v = plistGet(d, key);
    if (!v) return fallback;
    return v->asNumber().value_or(fallback);
}

// Values are not converted: a key holding an integer gives the fallback.
std::string plistString(const PlistDict& d, const std::string& key, const std::string& fallback) {
    const PlistValue* v = plistGet(d, key);
    const std::string* s = v ? v->asString() : nullptr;
    return s ? *s : fallback;
}

float plistFloat(const PlistDict& d, const std::string& key, float fallback) {
    double v = plistNumber(d, key, fallback);
    // Tested before the clamp, which would let NaN through since it compares false with both
    // bounds. A NaN fallback also comes back as NaN, which FrameReader::number uses to spot values
    // that are not numbers.
    if (std::isnan(v)) return fallback;
    constexpr double kMax = std::numeric_limits<float>::max();
    return float(std::clamp(v, -kMax, kMax));
}

int plistInt(const PlistDict& d, const std::string& key, int fallback) {
    double v = plistNumber(d, key, fallback);
    if (std::isnan(v)) return fallback;
    // Clamped while still a double, because converting an out-of-range double to int is undefined.
    // Fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2.
    return int(std::clamp(v, double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

}  // namespace kite
