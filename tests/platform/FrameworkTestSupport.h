#pragma once
// Small helpers for the framework module tests: a scratch folder and a framework pass.
#include "platform/engine/Log.h"
#include "platform/framework/FrameworkLoop.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace frameworktest {

using ::TempFolder;

// One framework pass of a 60 fps frame.
inline void pump(int frames = 1)
{
    for (int i = 0; i < frames; ++i)
        platform::FrameworkLoop::Update(1.0f / 60, 1.0f / 60);
}

// Collects log lines while alive.
class LogCapture
{
public:
    LogCapture()
    {
        previous_ = platform::setLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    ~LogCapture() { platform::setLogSink(previous_); }
    bool contains(const std::string& part) const
    {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }
    // Every line, for a failure message.
    std::string text() const
    {
        std::string all;
        for (auto& l : lines)
            all += l + "\n";
        return all;
    }
    std::vector<std::string> lines;

private:
    platform::LogSink previous_;
};

} // namespace frameworktest
