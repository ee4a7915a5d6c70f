/*
 * Fills a pooled parameter object; Clear resets both fields so that a reused one carries no old
 * game pointer.
 */
#include "play/GameOverParams.h"

GameOverParams* GameOverParams::Create(int settleId, ::SurvivalGame* survivalGame)
{
    auto* params = platform::ReferencePool::Acquire<GameOverParams>();
    params->SettleId = settleId;
    params->SurvivalGame = survivalGame;
    return params;
}

void GameOverParams::Clear()
{
    SettleId = 0;
    SurvivalGame = nullptr;
}
