#pragma once
// Small helpers for the framework module tests: a scratch folder, a framework pass, event records.
#include "platform/engine/Log.h"
#include "platform/framework/EventBus.h"
#include "platform/framework/FrameworkLoop.h"
#include "platform/framework/ReferencePool.h"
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

// An event record of the bus tests: its id, and a number it carries.
template <int TheId> class TestEvent final : public platform::GameEventArgs
{
public:
    static constexpr int EventId = TheId;
    int Id() const override { return EventId; }
    static TestEvent* Create(int value = -1)
    {
        auto* e = platform::ReferencePool::Acquire<TestEvent>();
        e->Value = value;
        return e;
    }
    void Clear() override { Value = -1; }
    int Value = -1;
};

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
