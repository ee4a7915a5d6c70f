#pragma once
// What the command line asked of this run, for the parts of the game that honour it.
#include "shell/SharedTypes.h"

#include <string>
#include <vector>

struct AppOptions
{
    std::string languageOverride; // "en-us", "zh-cn", "zh-tw", "ko-kr" or empty
    int startLevel = 0;           // --level N: start that level as the level-start screen would
    bool autoplay = false;
    bool assetsGiven = false;                // --assets: a level file the loader refuses stops the start
    std::vector<SkillType> preLevelBoosters; // --boosters: chosen for the --level start
    std::string iapMode; // --iap: "ask", "approve", "cancel", "decline", "offline"; empty: by the backend
    std::string adsMode; // --ads: "ask", "complete", "skip", "fail", "offline"; empty: by the backend
};

AppOptions& appOptions();
