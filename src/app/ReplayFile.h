#pragma once
// A replay: what one run's outcome depends on (seed, level, screen, language, the save folder's
// files at the start, the input and the clock) and what it came to (a digest after every fixed
// step, and a final digest of score, chain, target and record). Text, versioned; see
// tests/fixtures/replays/README.md for the format.
#include "platform/engine/InputRecording.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct ReplayFile
{
    static constexpr int kVersion = 1;

    std::uint32_t seed = 0;
    int level = 0; // --level of the recorded run (0: it started at the menu)
    int width = 540;
    int height = 960;
    std::string lang;
    double startClock = 0;                        // the record's time base: seconds since 2022-01-01
    std::map<std::string, std::string> saveFiles; // file name -> bytes
    platform::InputRecording input;
    std::vector<std::uint32_t> stepDigests; // one per fixed step
    std::string finalDigest;
};

// An empty string when written; otherwise why not.
std::string writeReplayFile(const std::string& path, const ReplayFile& replay);
// An empty string when read; otherwise a message naming the file and what is wrong (another
// version, a damaged line).
std::string readReplayFile(const std::string& path, ReplayFile& out);
