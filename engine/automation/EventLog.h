// The event log: one line per thing that happened, `<t> <kind> <args>`, where t is the
// simulated time in seconds with three decimals. The headless runner prints it; tests
// read the captured lines. With no output set, only `error` lines reach stderr. A copy
// sink (the `--log FILE` of the hosts) hears every line besides, whatever the output.
// A line with no args ends after its kind; newlines inside args become spaces.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace kite {

class EventLog {
public:
    // Where lines go as they are written (nullptr: errors to stderr, rest dropped).
    void setOutput(std::ostream* out) { out_ = out; }
    // Where a copy of every line goes as it is written (empty: none).
    void setCopy(std::function<void(const std::string& line)> copy) { copy_ = std::move(copy); }
    // Keep every line in memory for lines(); tests turn this on.
    void setCapture(bool on) { capture_ = on; }
    // Supplies the simulated time stamped on each line (the Director's clock by default).
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    void add(std::string_view kind, std::string_view args);

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    // Lines whose kind equals `kind` (without the time stamp: "scene MainScene"), for tests.
    std::vector<std::string> linesOfKind(std::string_view kind) const;

private:
    std::ostream* out_ = nullptr;
    bool capture_ = false;
    std::function<double()> clock_;
    std::function<void(const std::string&)> copy_;
    std::vector<std::string> lines_;
};

EventLog& eventLog();

// "%.3f" formatting used by every numeric field of the log.
std::string fmt3(double v);

}  // namespace kite
