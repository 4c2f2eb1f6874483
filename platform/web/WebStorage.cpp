// Files of the data folder to and from the page's local storage.
#include "platform/web/WebStorage.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/assets/Plist.h"
#include "platform/web/WebPage.h"

namespace {

constexpr const char* kIndexKey = "plumora/data";
constexpr const char* kFileKeyPrefix = "plumora/data/";

// Local storage holds text; a file may hold any bytes, so each is kept as base64.
std::string encodeBase64(const std::string& bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t v = uint32_t(uint8_t(bytes[i])) << 16;
        if (n > 1) v |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        if (n > 2) v |= uint32_t(uint8_t(bytes[i + 2]));
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += n > 1 ? kDigits[(v >> 6) & 63] : '=';
        out += n > 2 ? kDigits[v & 63] : '=';
    }
    return out;
}

std::optional<std::string> stored(const std::string& key) {
    char* value = plumora_storage_get(key.c_str());
    if (!value) return std::nullopt;
    std::string text(value);
    std::free(value);
    return text;
}

std::optional<std::string> readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Local storage holds text: a file name with a path separator or a line break in it
// could not come from the folder, so such index entries are skipped.
bool plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\\n\r") == std::string::npos;
}

}  // namespace

void WebStorage::restore() {
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    std::optional<std::string> index = stored(kIndexKey);
    if (!index) return;
    std::istringstream names(*index);
    std::string name;
    while (std::getline(names, name)) {
        if (!plainName(name)) continue;
        std::optional<std::string> text = stored(kFileKeyPrefix + name);
        if (!text) continue;
        // An entry that is not base64 (changed by hand) is left alone, and the game
        // starts without that file.
        std::optional<kite::PlistData> bytes = kite::decodeBase64(*text);
        if (!bytes) continue;
        const std::string content(bytes->begin(), bytes->end());
        std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
        out << content;
        out.close();
        if (out) kept_[name] = content;
    }
}

void WebStorage::keepChanges() {
    std::error_code ec;
    std::vector<std::string> names;
    bool changed = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string name = entry.path().filename().string();
        if (!plainName(name)) continue;
        names.push_back(name);
        std::optional<std::string> content = readWhole(entry.path());
        if (!content) continue;
        auto found = kept_.find(name);
        if (found != kept_.end() && found->second == *content) continue;
        if (!plumora_storage_set((kFileKeyPrefix + name).c_str(), encodeBase64(*content).c_str())) continue;
        kept_[name] = *content;
        changed = true;
    }
    // Files the game removed leave the index (their entries stay, harmlessly unread).
    for (auto it = kept_.begin(); it != kept_.end();) {
        bool present = false;
        for (const std::string& n : names) present = present || n == it->first;
        if (present) {
            ++it;
        } else {
            it = kept_.erase(it);
            changed = true;
        }
    }
    if (!changed) return;
    std::string index;
    for (const auto& [name, content] : kept_) index += name + "\n";
    plumora_storage_set(kIndexKey, index.c_str());
}
