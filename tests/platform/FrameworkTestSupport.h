#pragma once
// Small helpers for the framework module tests: a scratch folder and a framework pass.
#include "platform/engine/Log.h"
#include "platform/framework/FrameworkLoop.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace frameworktest {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "marble-fw-XXXXXX").string();
        char* made = mkdtemp(pattern.data());
        path_ = made ? made : pattern;
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    std::filesystem::path write(const std::string& relative, const std::string& text) const
    {
        auto p = path_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
    std::string read(const std::string& relative) const
    {
        std::ifstream in(path_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& relative) const { return std::filesystem::exists(path_ / relative); }

private:
    std::filesystem::path path_;
};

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
    std::vector<std::string> lines;

private:
    platform::LogSink previous_;
};

} // namespace frameworktest
