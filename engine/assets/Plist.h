// A small property-list value tree read from XML plists (pugixml): dict, array, string,
// integer, real, true/false, data (base64, decoded), date (kept as text).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/Geometry.h"

namespace kite {

struct PlistValue;
using PlistDict = std::map<std::string, PlistValue>;
using PlistArray = std::vector<PlistValue>;
using PlistData = std::vector<uint8_t>;

struct PlistValue {
    std::variant<std::monostate, std::string, int64_t, double, bool, PlistData,
                 std::shared_ptr<PlistDict>, std::shared_ptr<PlistArray>>
        value;

    const PlistDict* asDict() const;
    const PlistArray* asArray() const;
    const std::string* asString() const;
    // Integers, reals and numeric strings all read as numbers.
    std::optional<double> asNumber() const;
    std::optional<bool> asBool() const;
    const PlistData* asData() const;
};

// Nothing on malformed input, with the reason in `error`.
std::optional<PlistValue> parsePlist(std::span<const uint8_t> bytes, std::string* error);

// "{x,y}" and "{{x,y},{w,h}}" strings of frame lists.
std::optional<Vec2> parsePlistPoint(const std::string& s);
std::optional<Rect> parsePlistRect(const std::string& s);

// Helpers for dict look-ups that tolerate missing keys.
const PlistValue* plistGet(const PlistDict& d, const std::string& key);
double plistNumber(const PlistDict& d, const std::string& key, double fallback);
std::string plistString(const PlistDict& d, const std::string& key, const std::string& fallback = "");
// plistNumber narrowed safely: values beyond the type's range clamp to it; NaN and
// non-numbers give the fallback.
float plistFloat(const PlistDict& d, const std::string& key, float fallback);
int plistInt(const PlistDict& d, const std::string& key, int fallback);

// Base64 as plist <data> holds it (whitespace anywhere, optional '=' padding); nothing
// for other characters or a dangling digit.
std::optional<PlistData> decodeBase64(std::string_view text);

}  // namespace kite
