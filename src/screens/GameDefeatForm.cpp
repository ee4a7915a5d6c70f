#include "screens/GameDefeatForm.h"

#include "levels/LevelComponent.h"
#include "levels/SoundExtension.h"
#include "meta/LifeComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/ui/UIText.h"
#include "play/SurvivalGame.h"
#include "play/TargetComponent.h"
#include "shell/GameEntry.h"

#include <string>
#include <vector>

void GameDefeatForm::OnInit(void* userData)
{
    GameResultForm::OnInit(userData);
    _levelNum = componentAt<platform::UIText>("Content/Header/Title");
    _targetText = componentAt<platform::UIText>("Content/Target");
    _retryBtn = gameObject().find("Content/Buttons/RetryButton");
}

void GameDefeatForm::OnOpen(void* userData)
{
    GameResultForm::OnOpen(userData);
    _game = static_cast<SurvivalGame*>(userData);
    auto* level = GameEntry::Level();
    auto* loc = GameEntry::Localization();
    if (_levelNum != nullptr)
        _levelNum->setText(loc->GetString("Common.Level", level->CurLevelId));
    if (_targetText != nullptr) {
        std::string text;
        switch (static_cast<TargetType>(level->GetLvMode(level->CurLevelId))) {
        case TargetType::TimeOut:
            text = loc->GetString("GameForm.SurviveTarget", level->GetLvModeArgs());
            break;
        case TargetType::Collections: {
            std::vector<int> birds, fairies;
            level->GetCollectData(birds, fairies);
            const CollectionConfigData data = TargetComponent::GetCollectionConfigData(birds, fairies);
            text = loc->GetString("Common.Collect");
            if (data.FairyNum > 0)
                text += " " + loc->GetString("GameForm.Fairies", data.FairyNum);
            if (data.BirdNum > 0)
                text += " " + loc->GetString("GameForm.Birds", data.BirdNum);
            break;
        }
        case TargetType::ClearAll:
            text = loc->GetString("GameForm.ClearAllTarget");
            break;
        }
        _targetText->setText(text);
    }
    if (auto* sound = GameEntry::Sound())
        SoundExtension::PlaySound(*sound, static_cast<int>(SoundType::Failed));
    // Lives are not counted yet: a retry is always offered.
    if (_retryBtn != nullptr)
        _retryBtn->setActive(true);
}

void GameDefeatForm::Retry()
{
    if (!takeChoice())
        return;
    GameEntry::Target()->Retry();
    _game->Retry();
    GameEntry::Life()->UseLife();
    Close();
}

void GameDefeatForm::ReturnToMenu()
{
    if (!takeChoice())
        return;
    _game->RetrunToMenu(false, true, 0);
}

std::function<void()> GameDefeatForm::choiceFor(const std::string& action)
{
    if (action == "Retry")
        return [this] { Retry(); };
    if (action == "ReturnToMenu")
        return [this] { ReturnToMenu(); };
    return {};
}
