#pragma once
// Asks before a level is left from the pause screen. It holds the game under its own name while
// open, so closing it keeps the game paused by the pause screen beneath; exit resumes normal speed
// and returns to the menu.
#include "screens/UGuiForm.h"

#include <string_view>

class SurvivalGame;

class ConfirmExitForm final : public UGuiForm
{
public:
    static constexpr std::string_view PauseOwner = "ConfirmExitForm";

    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;

    void OnExitGameButtonClick();
    void OnCloseButtonClick();

private:
    SurvivalGame* _curGame = nullptr;
    bool _done = false;
};
