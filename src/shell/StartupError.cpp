/*
 * Logs each start-up error, keeps the first non-empty one for startupError() and passes every
 * message to the installed handler.
 */
#include "shell/StartupError.h"

#include "platform/engine/Log.h"

namespace {
std::string& firstError()
{
    // Built on first use, so it exists even for a very early report.
    static std::string e;
    return e;
}
std::function<void(const std::string&)>& handler()
{
    static std::function<void(const std::string&)> h;
    return h;
}
} // namespace

void reportStartupError(const std::string& message)
{
    platform::logLine("start-up error: " + message);
    if (firstError().empty())
        firstError() = message;
    if (handler())
        handler()(message);
}

const std::string& startupError() { return firstError(); }

void setStartupErrorHandler(std::function<void(const std::string&)> h) { handler() = std::move(h); }

// The installed handler stays in place.
void clearStartupError() { firstError().clear(); }
