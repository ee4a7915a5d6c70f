/*
 * Keeps the game passed in as user data, writes the current level into the title label once on
 * opening, and sends the Menu action back to that game.
 */
#include "screens/GameFormProvisional.h"

#include "levels/LevelComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/ui/UIText.h"
#include "play/SurvivalGame.h"
#include "shell/GameEntry.h"
#include "shell/SharedTypes.h"

void GameForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    _game = static_cast<SurvivalGame*>(userData);
    if (platform::GameObject* label = gameObject().find("Top/LevelText"))
        if (auto* text = label->getComponent<platform::UIText>())
            text->setText(GameEntry::Localization()->GetString("Common.Level", GameEntry::Level()->CurLevelId));
}

bool GameForm::OnUIAction(const std::string& action, const std::string& argument, platform::GameObject& sender)
{
    // Without a game the action falls through to the base form; with one, the game is left with
    // zero stars reported.
    if (action == "Menu" && _game != nullptr)
    {
        PlayUISound(static_cast<int>(SoundType::Click));
        _game->RetrunToMenu(false, false, 0);
        return true;
    }
    return UGuiForm::OnUIAction(action, argument, sender);
}
