#pragma once
// Whether a level brings what its first-time guide points at: a cover or special ball in its chain,
// a chain rule it switches on, or the mode the guide explains. Guides that teach the shooter,
// grades or boosters need nothing of the level.
#include "shell/SharedTypes.h"

struct LevelConfig;

class GuideElements
{
public:
    static bool LevelBringsElement(const LevelConfig& level, FirstGuideType type);
    // The name of the element a guide needs (for the content report), empty when it needs none.
    static const char* ElementName(FirstGuideType type);
};
