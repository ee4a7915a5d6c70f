#pragma once
// What the guide screen opens with: where to point, which guide, its text and the running game.
#include "platform/engine/Math.h"
#include "shell/SharedTypes.h"

#include <string>

class SurvivalGame;

struct FirstGuideParams
{
    platform::Vec2 ScreenPosition{};
    ::FirstGuideType FirstGuideType = ::FirstGuideType::None;
    std::string Describe;
    SurvivalGame* CurGame = nullptr;
};
