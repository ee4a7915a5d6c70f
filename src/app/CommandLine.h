#pragma once
// The game's command line. Parsing never exits by itself: main prints `message` and returns
// `exitCode` when it is set (0 after --help, 2 for a bad flag or value).
#include "shell/SharedTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLineOptions
{
    bool headless = false;
    std::uint64_t frames = 0; // 0: until quit
    std::uint32_t seed = 0;   // 0: from the clock
    std::string saveDir;      // empty: the platform's preference folder
    std::string assetsDir;    // the source tree's assets unless --assets is given
    bool assetsGiven = false; // --assets was given
    std::string screenshot;   // PNG written after the last frame
    int width = 540;
    int height = 960;
    std::string lang; // empty: settings, then the system language
    bool noAudio = false;
    int level = 0; // 0: start at the menu
    bool autoplay = false;
    std::vector<SkillType> boosters; // --boosters: pre-level boosters for --level
    bool software = false;
    bool gpu = false;
    bool fullscreen = false;
    std::string recordPath; // --record FILE: write a replay of this run
    std::string replayPath; // --replay FILE: play one back and compare
    std::string iap;        // --iap MODE of the sandbox store; empty: ask in a window, approve headless
    std::string ads;        // --ads MODE of the sandbox adverts; empty: ask in a window, complete headless

    std::optional<int> exitCode; // set when the program should stop now
    std::string message;         // usage (after --help) or the error and the usage
};

CommandLineOptions parseCommandLine(const std::vector<std::string>& args); // without the program name
CommandLineOptions parseCommandLine(int argc, const char* const* argv);
std::string commandLineUsage();
// "timebomb,energydash,landmine" (any of them, any case, "-" or "_" ignored); false on a bad name.
bool parseBoosters(const std::string& text, std::vector<SkillType>& out, std::string& bad);
