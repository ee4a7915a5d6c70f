#pragma once
// The defeat screen, once the player declined to revive and the chain has run into the hole: the
// level and its target, a retry (which spends a life) and the way back to the menu.
#include "screens/GameResultForm.h"

class GameDefeatForm final : public GameResultForm
{
public:
    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;

    // A new attempt of the level: the target restarts and a life is spent.
    void Retry();
    void ReturnToMenu();

private:
    std::function<void()> choiceFor(const std::string& action) override;

    platform::UIText* _levelNum = nullptr;
    platform::UIText* _targetText = nullptr;
    platform::GameObject* _retryBtn = nullptr;
};
