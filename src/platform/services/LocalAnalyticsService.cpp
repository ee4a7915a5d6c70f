/*
 * Appends each event to a log file in the save folder as a single line of JSON. The constructor
 * settles the user id first, reading it back from its file or making a new one, and later events
 * carry that id. CustomEvent hands the event to the base class, then has EventLine build the text
 * from the current time, the id and the parameters. EventLine uses its arguments alone, so it can
 * be called without a service object. A failed write is logged and not reported to the caller.
 */
#include "platform/services/LocalAnalyticsService.h"

#include "platform/engine/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>

namespace platform {

namespace {
// Adds s in quotes with JSON escapes, so a line break inside a value cannot split the event's
// line. The text a"b becomes "a\"b".
void appendQuoted(std::string& out, const std::string& s)
{
    out += '"';
    // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, are not negative and do not
    // fall into the control character branch.
    for (unsigned char c : s) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

void appendValue(std::string& out, const AnalyticsParameter& p)
{
    struct Visit
    {
        std::string& out;
        void operator()(const std::string& s) const { appendQuoted(out, s); }
        void operator()(std::int64_t i) const { out += std::to_string(i); }
        void operator()(double d) const
        {
            char buf[64];
            // Seventeen significant digits are enough to read the same double back; 0.1 is written
            // as 0.10000000000000001.
            std::snprintf(buf, sizeof buf, "%.17g", d);
            out += buf;
        }
        void operator()(bool b) const { out += b ? "true" : "false"; }
    };
    std::visit(Visit{out}, p.value);
}

std::string utcNow()
{
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// Accepts exactly the form the constructor writes, 32 lowercase hex digits. An empty, cut or
// uppercase id is refused and so replaced.
bool plausibleId(const std::string& id)
{
    if (id.size() != 32)
        return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}
} // namespace

LocalAnalyticsService::LocalAnalyticsService(std::string saveFolder) : saveFolder_(std::move(saveFolder))
{
    const auto idPath = std::filesystem::path(saveFolder_) / UserIdFileName;
    std::string id;
    {
        std::ifstream in(idPath);
        // A missing file leaves id empty, which fails the check below. The block closes the file
        // before the same path is opened for writing.
        std::getline(in, id);
    }
    if (!plausibleId(id)) {
        std::error_code ec;
        std::filesystem::create_directories(saveFolder_, ec);
        std::random_device device;
        char buf[40];
        // Four words of eight digits, zero-padded, give the 32 characters plausibleId asks for.
        std::snprintf(buf, sizeof buf, "%08x%08x%08x%08x", static_cast<unsigned>(device()),
                      static_cast<unsigned>(device()), static_cast<unsigned>(device()),
                      static_cast<unsigned>(device()));
        id = buf;
        std::ofstream out(idPath, std::ios::trunc);
        out << id << '\n';
        if (!out)
            logf("analytics: cannot keep the user id in %s", idPath.string().c_str());
    }
    // Set even when the file could not be written, so the events of this run still share one id.
    userId_ = id;
}

std::string LocalAnalyticsService::EventLine(const std::string& time, const std::string& userId,
                                             const std::string& eventName,
                                             const std::vector<AnalyticsParameter>& parameters)
{
    std::string line = "{\"time\":";
    appendQuoted(line, time);
    line += ",\"userId\":";
    appendQuoted(line, userId);
    line += ",\"event\":";
    appendQuoted(line, eventName);
    line += ",\"parameters\":{";
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // Commas go only between entries; with no parameters the object is left as {}.
        if (i > 0)
            line += ',';
        appendQuoted(line, parameters[i].name);
        line += ':';
        appendValue(line, parameters[i]);
    }
    line += "}}";
    return line;
}

void LocalAnalyticsService::CustomEvent(const std::string& eventName,
                                        const std::vector<AnalyticsParameter>& parameters)
{
    FakeAnalyticsService::CustomEvent(eventName, parameters);
    const auto path = std::filesystem::path(saveFolder_) / FileName;
    std::ofstream out(path, std::ios::app);
    out << EventLine(utcNow(), userId_, eventName, parameters) << '\n';
    // Flushed before the check, because a buffered write would not have failed yet.
    out.flush();
    if (!out)
        logf("analytics: cannot append to %s", path.string().c_str());
}

} // namespace platform
