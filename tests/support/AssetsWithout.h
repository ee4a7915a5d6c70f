#pragma once
// The source assets mirrored as links, less one file or with another file in its place.
#include "support/TempFolder.h"

#include <filesystem>
#include <string>

class AssetsWithout
{
public:
    // The shipped assets without one file, or with `replacement` in its place.
    explicit AssetsWithout(const std::string& relative, const std::filesystem::path& replacement = {})
    {
        namespace fs = std::filesystem;
        const fs::path from(MARBLE_SOURCE_ASSETS);
        for (const auto& entry : fs::recursive_directory_iterator(from)) {
            fs::path to = folder_.path() / "assets" / fs::relative(entry.path(), from);
            if (entry.is_directory())
                fs::create_directories(to);
            else if (fs::relative(entry.path(), from) != fs::path(relative))
                fs::create_symlink(entry.path(), to);
            else if (!replacement.empty())
                fs::create_symlink(replacement, to);
        }
    }
    std::string path() const { return (folder_.path() / "assets").string(); }

private:
    TempFolder folder_;
};
