#pragma once
// The engine's log: one line per call, to stderr unless a test installs its own sink.
#include <functional>
#include <string>

namespace platform {

void logLine(const std::string& line);
// printf-style convenience.
void logf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Replaces where lines go (nullptr restores stderr); returns the previous sink.
using LogSink = std::function<void(const std::string&)>;
LogSink setLogSink(LogSink sink);

} // namespace platform
