#pragma once
// The game of one level at a time.
// Provisional: loads nothing yet; it reports the level as loaded, shows the in-game screen and
// returns to the menu when asked. The marble play replaces it.
#include "shell/GameBase.h"

#include <optional>

class SurvivalGame final : public GameBase
{
public:
    GameMode GetGameMode() const override { return GameMode::Survival; }
    void Initialize() override;
    void Shutdown() override;
    void Update(float elapseSeconds, float realElapseSeconds) override;

    // The loading screen is gone: the level may be played.
    void HasCloseLoading();
    void EnableInput();
    // Ends the game; the main procedure hands the result to the menu.
    void RetrunToMenu(bool isShowStarAnimation, bool showInterstitialAd, int stars);

    bool LoadingClosed() const { return _loadingClosed; }

private:
    bool _loadingClosed = false;
    std::optional<int> _gameFormSerialId;
};
