#include "screens/ConfirmExitForm.h"

#include "platform/framework/BaseComponent.h"
#include "play/SurvivalGame.h"
#include "shell/GameEntry.h"
#include "shell/PauseOwners.h"
#include "shell/SharedTypes.h"

void ConfirmExitForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    _curGame = static_cast<SurvivalGame*>(userData);
    _done = false;
    if (_curGame != nullptr)
        _curGame->Pause(PauseOwner);
}

void ConfirmExitForm::OnClose(bool isShutdown, void* userData)
{
    // However the screen goes (its button, the way back to the menu), its hold goes with it. Released
    // by name: when the application shuts down the game is gone before its screens close.
    if (_curGame != nullptr)
        PauseOwners::Release(PauseOwner);
    _curGame = nullptr;
    UGuiForm::OnClose(isShutdown, userData);
}

bool ConfirmExitForm::OnUIAction(const std::string& action, const std::string& argument,
                                 platform::GameObject& sender)
{
    return RunClickAction<ConfirmExitForm>(
               action, {{"OnExitGameButtonClick", &ConfirmExitForm::OnExitGameButtonClick},
                        {"OnCloseButtonClick", &ConfirmExitForm::OnCloseButtonClick}}) ||
           UGuiForm::OnUIAction(action, argument, sender);
}

void ConfirmExitForm::OnExitGameButtonClick()
{
    // The first tap decides; the game it was opened for is the one left.
    if (_done || _curGame == nullptr)
        return;
    _done = true;
    SurvivalGame* game = _curGame;
    // The level is being left: no screen's hold may keep the menu standing still.
    PauseOwners::Reset();
    if (auto* base = GameEntry::Base())
        base->SetGameSpeed(1);
    Close();
    game->RetrunToMenu(false, true, 0);
}

void ConfirmExitForm::OnCloseButtonClick()
{
    if (_done)
        return;
    _done = true;
    Close();
}
