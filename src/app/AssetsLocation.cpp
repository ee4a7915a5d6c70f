/*
 * Finds the assets by following the running binary's link to its install prefix, falling back to
 * the source tree when that directory is absent.
 */
#include "app/AssetsLocation.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string defaultAssetsDir()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = exe.parent_path().parent_path() / "share" / "marble-isles" / "assets";
        if (fs::is_directory(installed / "GameMain", ec))
            return installed.string();
    }
    return MARBLE_SOURCE_ASSETS;
}
