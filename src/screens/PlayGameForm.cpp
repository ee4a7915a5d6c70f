/*
 * Shows a chosen level with its target and boosters, and starts it. OnInit looks up the child
 * objects once; OnOpen fills them for the level and keeps the target mode and collection data that
 * OnStartPlayButtonClick later passes to the target component. Start passes through the refusal
 * check and the life check before _started is set, and from then on further starts, the close
 * button and booster clicks are ignored. Two events keep the boosters current between OnOpen and
 * OnClose.
 */
#include "screens/PlayGameForm.h"

#include "levels/LevelComponent.h"
#include "levels/UIExtension.h"
#include "meta/LifeComponent.h"
#include "platform/engine/Log.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/ui/UIText.h"
#include "play/SkillComponent.h"
#include "screens/IMenuProcedure.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/UserDataComponent.h"

#include <cstdlib>
#include <vector>

namespace {
// The index ties three things together: entry i here, entry i of kSkillTypes and the number sent
// with the SkillClick action all mean the same slot, so a change of order must be made in each.
const char* const kSkillPaths[3] = {"Content/Skills/TimeBomb", "Content/Skills/EnergyDash",
                                    "Content/Skills/LandMine"};
const SkillType kSkillTypes[3] = {SkillType::TimeBomb, SkillType::EnergyDash, SkillType::LandMine};
} // namespace

void PlayGameForm::OnInit(void* userData)
{
    UGuiForm::OnInit(userData);
    _levelNum = componentAt<platform::UIText>("Content/Header/Title");
    for (int i = 0; i < 3; ++i)
        _skillItems[static_cast<std::size_t>(i)].Bind(gameObject().find(kSkillPaths[i]));
    _skillHint = gameObject().find("Content/SkillHint");
    _noLife = gameObject().find("Content/NoLife");
    _levelRefused = gameObject().find("Content/LevelRefused");
    _targetItem.Bind(gameObject().find("Content/Target"));
}

void PlayGameForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    auto* level = GameEntry::Level();
    // The number is copied out here, so the caller's int is not needed once the screen is open.
    // Without a pointer the current level is taken.
    _curSelectLevel = userData != nullptr ? *static_cast<const int*>(userData) : level->CurLevelId;
    _started = false;
    if (_levelNum != nullptr)
        _levelNum->setText(GameEntry::Localization()->GetString("Common.Level", _curSelectLevel));
    for (int i = 0; i < 3; ++i)
        _skillItems[static_cast<std::size_t>(i)].InitSkillItem(kSkillTypes[i], false, nullptr, false,
                                                               nullptr);

    _tempType = static_cast<TargetType>(level->GetLvMode(_curSelectLevel));
    const int modeArgs = level->GetLvModeArgs(_curSelectLevel);
    // Cleared on each opening so that a level of another mode does not keep the collection data of
    // the one shown before.
    _tempCollectionsData = {};
    switch (_tempType) {
    case TargetType::TimeOut:
        _targetItem.SetData(TargetType::TimeOut, 0, 0, 0, modeArgs);
        break;
    case TargetType::Collections: {
        // The level's two lists are turned into one type and two counts. The result is kept in the
        // member because the start button hands the same values to the target component.
        std::vector<int> birds, fairies;
        level->GetCollectData(birds, fairies, _curSelectLevel);
        _tempCollectionsData = TargetComponent::GetCollectionConfigData(birds, fairies);
        _targetItem.SetData(TargetType::Collections, _tempCollectionsData.CollectionType,
                            _tempCollectionsData.FairyNum, _tempCollectionsData.BirdNum, modeArgs);
        break;
    }
    case TargetType::ClearAll:
        _targetItem.SetData(TargetType::ClearAll, 0, 0, 0, 0);
        break;
    }
    _targetItem.HideVictoryHint();
    CloseSkillHint();
    showNoLifeNotice(false);
    if (_levelRefused != nullptr)
        _levelRefused->setActive(false);
    // Comes after the notice was hidden above: the check logs a refusal only while the notice is
    // not showing, so each opening with a refused level logs it afresh.
    refuseUnplayableLevel();
    // Run once by hand, so the boosters need not wait up to a second for the first timer event.
    for (SkillItem& item : _skillItems)
        item.UpdatePerSecond();
    subscribe();
}

void PlayGameForm::OnClose(bool isShutdown, void* userData)
{
    // Unsubscribed before the items are released, so no count or timer event reaches a released
    // item through this screen.
    _events.Clear();
    for (SkillItem& item : _skillItems)
        item.Release();
    UGuiForm::OnClose(isShutdown, userData);
}

void PlayGameForm::subscribe()
{
    auto* ev = GameEntry::Event();
    _events.Add(ev, SkillNumUpdateEventArgs::EventId, this, &PlayGameForm::skillNumUpdate);
    _events.Add(ev, UpdatePerSecondEventArgs::EventId, this, &PlayGameForm::updatePerSecond);
}

void PlayGameForm::skillNumUpdate(void*, platform::GameEventArgs&)
{
    for (SkillItem& item : _skillItems)
        item.Refresh();
}

void PlayGameForm::updatePerSecond(void*, platform::GameEventArgs&)
{
    for (SkillItem& item : _skillItems)
        item.UpdatePerSecond();
}

// A missing life component counts as having no life.
bool PlayGameForm::HasLife()
{
    auto* life = GameEntry::Life();
    return life != nullptr && life->HasLife();
}

void PlayGameForm::OnStartPlayButtonClick()
{
    if (_started)
        return;
    // Asked before the life check, so a refused level neither sends the player to the life refill
    // nor spends anything.
    if (refuseUnplayableLevel())
        return;
    if (!HasLife()) {
        // The refill screen when the game has it; until then a notice of when lives come back.
        auto* resource = GameEntry::Resource();
        if (resource != nullptr && resource->HasAsset(AssetUtility::GetUIFormAsset("PurchaseLifeForm")))
            UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::PurchaseLifeForm);
        else
            showNoLifeNotice(true);
        return;
    }
    // Set only once both checks have passed: after a refusal or for want of a life the button
    // still works, while a second press after a real start cannot spend another life.
    _started = true;
    // The target component gets its goal before startLevel hands over to the menu procedure.
    auto* target = GameEntry::Target();
    const int modeArgs = GameEntry::Level()->GetLvModeArgs(_curSelectLevel);
    switch (_tempType) {
    case TargetType::TimeOut:
        target->StartGame(TargetType::TimeOut, 0, 0, 0, modeArgs);
        break;
    case TargetType::Collections:
        target->StartGame(TargetType::Collections, _tempCollectionsData.CollectionType,
                          _tempCollectionsData.FairyNum, _tempCollectionsData.BirdNum, modeArgs);
        break;
    case TargetType::ClearAll:
        target->StartGame(TargetType::ClearAll, 0, 0, 0, modeArgs);
        break;
    }
    startLevel();
    // The chosen boosters stay chosen: the level takes them when it loads.
    Close();
}

void PlayGameForm::startLevel()
{
    // Written before StartGame, so the current level is already the chosen one when the procedure
    // begins.
    GameEntry::Level()->CurLevelId = _curSelectLevel;
    auto* procedure = GameEntry::Procedure();
    if (auto* menu = dynamic_cast<IMenuProcedure*>(procedure->CurrentProcedure())) {
        GameEntry::UserData()->AddLevelAttemptNum(_curSelectLevel);
        menu->StartGame();
    }
    GameEntry::Life()->UseLife();
}

void PlayGameForm::OnCloseButtonClick()
{
    // After a start the boosters belong to the coming level; clearing them here would take them
    // away before it loads.
    if (_started)
        return;
    GameEntry::Skill()->ClearSelectSkills();
    Close();
}

void PlayGameForm::OpenSkillHint()
{
    if (_skillHint != nullptr)
        _skillHint->setActive(true);
}

void PlayGameForm::CloseSkillHint()
{
    if (_skillHint != nullptr)
        _skillHint->setActive(false);
}

bool PlayGameForm::SkillHintShown() const
{
    return _skillHint != nullptr && _skillHint->activeSelf();
}

void PlayGameForm::showNoLifeNotice(bool on)
{
    if (_noLife != nullptr)
        _noLife->setActive(on);
}

bool PlayGameForm::NoLifeNoticeShown() const
{
    return _noLife != nullptr && _noLife->activeSelf();
}

// An empty reason from the catalog means the level can be played. Otherwise the notice is shown
// and the caller must stop. Called both on opening and on start.
bool PlayGameForm::refuseUnplayableLevel()
{
    const std::string why = GameEntry::Level()->Catalog().WhyLevelRefused(_curSelectLevel);
    if (why.empty())
        return false;
    // Pressing start again with the notice already up adds no further log line.
    if (!LevelRefusedNoticeShown())
        platform::logf("level start: level %d cannot be played (%s)", _curSelectLevel, why.c_str());
    if (_levelRefused != nullptr)
        _levelRefused->setActive(true);
    return true;
}

bool PlayGameForm::LevelRefusedNoticeShown() const
{
    return _levelRefused != nullptr && _levelRefused->activeSelf();
}

bool PlayGameForm::OnUIAction(const std::string& action, const std::string& argument,
                              platform::GameObject& sender)
{
    if (action == "SkillClick") {
        // Argument "2" picks the third slot, the land mine. An empty argument becomes -1, which
        // the range check below drops.
        const int index = argument.empty() ? -1 : std::atoi(argument.c_str());
        if (index >= 0 && index < 3 && !_started) {
            PlayUISound(static_cast<int>(SoundType::Click));
            _skillItems[static_cast<std::size_t>(index)].SkillClick();
        }
        // Reported as handled even when the click was ignored, so the base class does not get it.
        return true;
    }
    // The click sound is limited to the actions handled below; others go on to the base class
    // without a sound from here.
    if (action == "OnStartPlayButtonClick" || action == "OnCloseButtonClick" || action == "OpenSkillHint" ||
        action == "CloseSkillHint" || action == "CloseNoLife" || action == "CloseLevelRefused")
        PlayUISound(static_cast<int>(SoundType::Click));
    if (action == "OnStartPlayButtonClick")
        OnStartPlayButtonClick();
    else if (action == "OnCloseButtonClick")
        OnCloseButtonClick();
    else if (action == "OpenSkillHint")
        OpenSkillHint();
    else if (action == "CloseSkillHint")
        CloseSkillHint();
    else if (action == "CloseNoLife")
        showNoLifeNotice(false);
    else if (action == "CloseLevelRefused")
        OnCloseButtonClick(); // nothing on this screen can be used for that level
    else
        return UGuiForm::OnUIAction(action, argument, sender);
    return true;
}
