/*
 * Stores the window placement as one line of four whole numbers, x, y, width and height, and
 * accepts it back only in that form and within range.
 */
#include "app/WindowPlacementFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
constexpr const char* kFileName = "Window.txt";
constexpr int kMaxCoordinate = 1 << 16;
} // namespace

std::optional<platform::WindowPlacement> readWindowPlacement(const std::string& saveDir)
{
    std::ifstream in(fs::path(saveDir) / kFileName);
    platform::WindowPlacement p;
    std::string rest;
    // The last read succeeds only if something other than white space follows, so "10 20 800 600
    // x" is refused.
    if (!(in >> p.x >> p.y >> p.width >> p.height) || (in >> rest))
        return std::nullopt;
    // Positions may be negative, sizes start at 1.
    const auto inRange = [](int v, int lo) { return v >= lo && v <= kMaxCoordinate; };
    if (!inRange(p.x, -kMaxCoordinate) || !inRange(p.y, -kMaxCoordinate) || !inRange(p.width, 1) ||
        !inRange(p.height, 1))
        return std::nullopt;
    return p;
}

bool writeWindowPlacement(const std::string& saveDir, const platform::WindowPlacement& p)
{
    const fs::path target = fs::path(saveDir) / kFileName;
    const fs::path temporary = fs::path(saveDir) / (std::string(kFileName) + ".tmp");
    {
        // The block closes the file before the rename, which Windows would otherwise refuse.
        std::ofstream out(temporary, std::ios::trunc);
        out << p.x << ' ' << p.y << ' ' << p.width << ' ' << p.height << '\n';
        if (!out.flush())
            return false;
    }
    std::error_code ec;
    fs::rename(temporary, target, ec);
    return !ec;
}
