// The engine's debug log. Lines go to the event log (kind "log" or "error"), which the
// headless runner prints and tests read. Nothing in the game depends on these lines.
#pragma once

namespace kite {

// printf-style debug line: `log TEXT`.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// printf-style error line: `error TEXT`. Used for bad input that the engine survived.
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kite
