#pragma once
// The defeat screen, once the player declined to revive and the chain has run into the hole: the
// level and its target, a retry (which spends a life) and the way back to the menu.
#include "screens/UGuiForm.h"

namespace platform {
class UIText;
}

class SurvivalGame;

class GameDefeatForm final : public UGuiForm
{
public:
    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;

    // A new attempt of the level: the target restarts and a life is spent.
    void Retry();
    void ReturnToMenu();

private:
    platform::UIText* _levelNum = nullptr;
    platform::UIText* _targetText = nullptr;
    platform::GameObject* _retryBtn = nullptr;
    SurvivalGame* _game = nullptr;
    bool _left = false;
};
