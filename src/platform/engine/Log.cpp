/*
 * Sends log lines to a replaceable sink, or to stderr when none is set. Formatted messages are
 * built in full first and then take the same path as plain lines, so one shared static decides
 * where both go.
 */
#include "platform/engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace platform {

namespace {

LogSink& sink()
{
    static LogSink s;
    return s;
}

} // namespace

void logLine(const std::string& line)
{
    if (sink())
        sink()(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

void logf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring uses up an argument list, so it runs on a copy and args stays valid for the second
    // pass.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        std::vector<char> buf(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        out.assign(buf.data(), static_cast<std::size_t>(n));
    }
    va_end(args);
    logLine(out);
}

LogSink setLogSink(LogSink s)
{
    LogSink prev = std::move(sink());
    sink() = std::move(s);
    return prev;
}

} // namespace platform
