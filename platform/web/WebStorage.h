// The page's local storage as the game's data folder: the files the game keeps in
// /data (settings and the like) are kept in the browser's local storage, one entry a
// file ("plumora/data/NAME", its bytes in base64) and an index of the names
// ("plumora/data", one a line), so they are
// there again the next time the page opens. restore() writes them back into the folder
// at start-up; keepChanges() stores every file that changed since the last look (the
// host calls it now and then, and when the page is hidden, which is the last moment a
// page is sure to run). Where storage is switched off, the game runs on its defaults.
// The page's side is two functions of WebPage.h, so the native tests stand in for it.
#pragma once

#include <filesystem>
#include <map>
#include <string>

class WebStorage {
public:
    static constexpr const char* kFolder = "/data";

    // Another folder than the page's (tests).
    explicit WebStorage(std::filesystem::path folder = kFolder) : folder_(std::move(folder)) {}

    void restore();
    void keepChanges();
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    std::map<std::string, std::string> kept_;  // file name -> what local storage holds
};
