/*
 * Guards the hand-over to the game: opening resets the state, and takeChoice() then lets one
 * choice through until the next opening.
 */
#include "screens/GameResultForm.h"

#include "shell/SharedTypes.h"

void GameResultForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    // A derived OnOpen must set _game after calling this one, or the pointer is wiped here.
    _game = nullptr;
    _chosen = false;
}

void GameResultForm::OnClose(bool isShutdown, void* userData)
{
    _game = nullptr;
    UGuiForm::OnClose(isShutdown, userData);
}

bool GameResultForm::OnUIAction(const std::string& action, const std::string& argument,
                                platform::GameObject& sender)
{
    const std::function<void()> choice = choiceFor(action);
    if (!choice)
        return UGuiForm::OnUIAction(action, argument, sender);
    // The click sounds even when takeChoice() then refuses the choice.
    PlayUISound(static_cast<int>(SoundType::Click));
    choice();
    return true;
}

bool GameResultForm::takeChoice()
{
    if (_game == nullptr || _chosen)
        return false;
    _chosen = true;
    return true;
}
