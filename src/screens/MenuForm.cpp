#include "screens/MenuForm.h"

#include "levels/LevelComponent.h"
#include "meta/LifeComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/ui/UIText.h"
#include "play/TargetComponent.h"
#include "screens/IMenuProcedure.h"
#include "screens/MenuGameResultParams.h"
#include "shell/GameEntry.h"
#include "shell/SharedTypes.h"
#include "shell/UserDataComponent.h"

#include <vector>

namespace {
platform::UIText* textAt(platform::GameObject& root, const char* path)
{
    platform::GameObject* obj = root.find(path);
    return obj != nullptr ? obj->getComponent<platform::UIText>() : nullptr;
}
} // namespace

void MenuForm::OnInit(void* userData)
{
    UGuiForm::OnInit(userData);
    _levelText = textAt(gameObject(), "Content/LevelText");
    _resultText = textAt(gameObject(), "Content/ResultText");
}

void MenuForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    auto* params = static_cast<MenuGameResultParams*>(userData);
    _showStars = params != nullptr && params->ShowStarAnimation;
    _stars = params != nullptr ? params->Stars : 0;
    refresh();
    if (params != nullptr && params->StartLevel > 0) {
        const int level = params->StartLevel;
        params->StartLevel = 0;
        StartLevel(level);
    }
}

void MenuForm::refresh()
{
    auto* loc = GameEntry::Localization();
    int level = GameEntry::Level()->CurLevelId;
    if (_levelText != nullptr)
        _levelText->setText(loc->GetString("Common.Level", level));
    if (_resultText != nullptr)
        _resultText->setText(_showStars ? loc->GetString("MenuForm.LevelPassed", _stars) : std::string());
}

bool MenuForm::OnUIAction(const std::string& action, const std::string& argument,
                          platform::GameObject& sender)
{
    if (action == "Play") {
        PlayUISound(static_cast<int>(SoundType::Click));
        StartLevel(GameEntry::Level()->CurLevelId);
        return true;
    }
    return UGuiForm::OnUIAction(action, argument, sender);
}

void MenuForm::StartLevel(int levelId)
{
    // The level's target, as the level-start screen sets it.
    auto* level = GameEntry::Level();
    const auto mode = static_cast<TargetType>(level->GetLvMode(levelId));
    const int seconds = level->GetLvModeArgs(levelId);
    if (mode == TargetType::Collections) {
        std::vector<int> birds, fairies;
        level->GetCollectData(birds, fairies, levelId);
        const CollectionConfigData data = TargetComponent::GetCollectionConfigData(birds, fairies);
        GameEntry::Target()->StartGame(mode, data.CollectionType, data.FairyNum, data.BirdNum, seconds);
    } else
        GameEntry::Target()->StartGame(mode, 0, 0, 0, seconds);
    GameEntry::Level()->CurLevelId = levelId;
    auto* procedure = GameEntry::Procedure();
    if (auto* menu = dynamic_cast<IMenuProcedure*>(procedure->CurrentProcedure())) {
        GameEntry::UserData()->AddLevelAttemptNum(levelId);
        menu->StartGame();
    }
    GameEntry::Life()->UseLife();
}
