// The event log copied to a file (`plumora --log FILE`, window and headless alike), so a
// tester playing by hand can read what happened. The file is made anew for each run;
// every line is handed to the system as soon as it is written, so a crash or a kill
// loses nothing. One file at a time.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

class EventLogFile {
public:
    // Creates (or empties) the file and starts copying the event log into it. Nothing,
    // with the system's reason in `why` ("No such file or directory"), when it cannot.
    static std::unique_ptr<EventLogFile> open(const std::string& path, std::string* why);
    // Stops the copy and closes the file.
    ~EventLogFile();
    EventLogFile(const EventLogFile&) = delete;
    EventLogFile& operator=(const EventLogFile&) = delete;

private:
    explicit EventLogFile(std::FILE* file) : file_(file) {}
    std::FILE* file_;
};
