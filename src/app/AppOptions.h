#pragma once
// What the command line asked of this run, for the parts of the game that honour it.
#include <string>

struct AppOptions
{
    std::string languageOverride; // "en-us", "zh-cn", "zh-tw", "ko-kr" or empty
    int startLevel = 0;           // --level N: start that level as the level-start screen would
    bool autoplay = false;
};

AppOptions& appOptions();
