// The event log's copy into a file, flushed line by line.
#include "app/EventLogFile.h"

#include <cerrno>
#include <cstring>

#include "engine/automation/EventLog.h"

std::unique_ptr<EventLogFile> EventLogFile::open(const std::string& path, std::string* why) {
    // "e": the descriptor is not inherited by the link opener's child process.
    std::FILE* file = std::fopen(path.c_str(), "we");
    if (!file) {
        if (why) *why = std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<EventLogFile> log(new EventLogFile(file));
    kite::eventLog().setCopy([file](const std::string& line) {
        std::fputs(line.c_str(), file);
        std::fputc('\n', file);
        std::fflush(file);
    });
    return log;
}

EventLogFile::~EventLogFile() {
    kite::eventLog().setCopy(nullptr);
    std::fclose(file_);
}
