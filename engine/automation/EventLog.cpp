// The event log: stamps each line with the simulated time and sends it to the output,
// the in-memory capture, or (errors only, when no output is set) stderr.
#include "engine/automation/EventLog.h"

#include <cstdio>
#include <iostream>

#include "engine/director/Director.h"

namespace kite {

namespace {

// The log is line based, so a newline inside a message must not start a fake line.
std::string oneLine(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

}  // namespace

void EventLog::add(std::string_view kind, std::string_view args) {
    double t = clock_ ? clock_() : Director::instance().time();
    std::string line = fmt3(t);
    line += ' ';
    line += kind;
    if (!args.empty()) {
        line += ' ';
        line += oneLine(args);
    }
    if (out_)
        *out_ << line << '\n';
    else if (kind == "error")
        std::cerr << line << '\n';
    if (copy_) copy_(line);
    if (capture_) lines_.push_back(std::move(line));
}

std::vector<std::string> EventLog::linesOfKind(std::string_view kind) const {
    std::vector<std::string> found;
    for (const std::string& line : lines_) {
        size_t space = line.find(' ');
        if (space == std::string::npos) continue;
        std::string_view rest = std::string_view(line).substr(space + 1);
        if (rest.substr(0, kind.size()) != kind) continue;
        if (rest.size() != kind.size() && rest[kind.size()] != ' ') continue;
        found.emplace_back(rest);
    }
    return found;
}

EventLog& eventLog() {
    static EventLog log;
    return log;
}

std::string fmt3(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    // A value that rounds to zero prints as "0.000", never "-0.000".
    if (s == "-0.000") s = "0.000";
    return s;
}

}  // namespace kite
