#include "platform/engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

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
    // Formatted into a line kept for the next one (a line logged now and then in play allocates
    // nothing); a line logged while a sink handles one gets a line of its own.
    static thread_local std::string kept;
    static thread_local bool inUse = false;
    std::string fresh;
    std::string& out = inUse ? fresh : kept;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    if (n > 0)
        std::vsnprintf(out.data(), static_cast<std::size_t>(n) + 1, format, args);
    va_end(args);
    const bool outer = !inUse;
    inUse = true;
    struct Release
    {
        bool outer;
        ~Release()
        {
            if (outer)
                inUse = false;
        }
    } release{outer};
    logLine(out);
}

LogSink setLogSink(LogSink s)
{
    LogSink prev = std::move(sink());
    sink() = std::move(s);
    return prev;
}

} // namespace platform
