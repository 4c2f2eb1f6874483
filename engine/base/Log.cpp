// The printf-style debug log: formats the text and hands it to the event log.
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/automation/EventLog.h"

namespace kite {

namespace {

std::string formatArgs(const char* format, va_list args) {
    if (!format) return {};
    // Formatting runs twice, first to measure and then to write. vsnprintf uses up the list it is
    // given, so measuring takes a copy.
    va_list measure;
    va_copy(measure, args);
    int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) return {};
    // The extra byte holds the terminating zero vsnprintf writes: "abc" measures 3, needs 4, and
    // is cut back to 3.
    std::string text(size_t(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(size_t(length));
    return text;
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatArgs(format, args);
    va_end(args);
    // A null format still adds a line, with empty text.
    eventLog().add("log", text);
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatArgs(format, args);
    va_end(args);
    eventLog().add("error", text);
}

}  // namespace kite
