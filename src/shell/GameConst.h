#pragma once
#include "platform/engine/Math.h"

#include <string>

class GameConst
{
public:
    static inline const std::string Local_UserData = "UserData";
    static inline const std::string Preload_LevelData = "Preload_LevelManifest";
    static inline const std::string Preload_Scene = "Preload_Scene";
    static inline const std::string MenuAreaComplete = "menu_mapitem_complete";
    static inline const std::string MenuAreaUnlock = "menu_mapitem_unlock";
    // The dimming mask behind pop-up forms.
    static inline const platform::Color MaskColor{0, 0, 0, 0.7f};
};

class GameConfig
{
public:
    // Seconds the freeze booster holds the chain.
    static constexpr float FreezeTime = 10;
};
