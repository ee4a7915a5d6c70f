#include "screens/GameDefeatForm.h"

#include "levels/LevelComponent.h"
#include "meta/LifeComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/ui/UIText.h"
#include "play/SurvivalGame.h"
#include "play/TargetComponent.h"
#include "shell/GameEntry.h"
#include "shell/SoundExtension.h"

#include <string>
#include <vector>

namespace {
template <class T> T* componentAt(platform::GameObject& root, const char* path)
{
    platform::GameObject* obj = root.find(path);
    return obj != nullptr ? obj->getComponent<T>() : nullptr;
}
} // namespace

void GameDefeatForm::OnInit(void* userData)
{
    UGuiForm::OnInit(userData);
    platform::GameObject& root = gameObject();
    _levelNum = componentAt<platform::UIText>(root, "Content/Header/Title");
    _targetText = componentAt<platform::UIText>(root, "Content/Target");
    _retryBtn = root.find("Content/Buttons/RetryButton");
}

void GameDefeatForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    _game = static_cast<SurvivalGame*>(userData);
    _left = false;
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

void GameDefeatForm::OnClose(bool isShutdown, void* userData)
{
    _game = nullptr;
    UGuiForm::OnClose(isShutdown, userData);
}

void GameDefeatForm::Retry()
{
    if (_game == nullptr || _left)
        return;
    _left = true;
    GameEntry::Target()->Retry();
    _game->Retry();
    GameEntry::Life()->UseLife();
    Close();
}

void GameDefeatForm::ReturnToMenu()
{
    if (_game == nullptr || _left)
        return;
    _left = true;
    _game->RetrunToMenu(false, true, 0);
}

bool GameDefeatForm::OnUIAction(const std::string& action, const std::string& argument,
                                platform::GameObject& sender)
{
    if (action == "Retry" || action == "ReturnToMenu") {
        PlayUISound(static_cast<int>(SoundType::Click));
        if (action == "Retry")
            Retry();
        else
            ReturnToMenu();
        return true;
    }
    return UGuiForm::OnUIAction(action, argument, sender);
}
