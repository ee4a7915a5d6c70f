#pragma once
// What the victory screen is opened with: the level won and the game to return through.
#include "platform/framework/ReferencePool.h"

class SurvivalGame;

class GameOverParams final : public platform::IReference
{
public:
    static GameOverParams* Create(int settleId, SurvivalGame* survivalGame);
    void Clear() override;

    int SettleId = 0;
    ::SurvivalGame* SurvivalGame = nullptr;
};
