/*
 * Drives the screen shown after a lost attempt: widgets are looked up once, filled from the
 * current level at each opening, and then kept up to date by events until closing. The boosters
 * and the retry button both follow the per-second event, so the player can wait here for a life
 * and then use it. Retry and ReturnToMenu act on the game handed over at opening, and both take
 * the base form's choice before they do so. Handlers are attached at the end of opening and
 * dropped at the start of closing, so they work on items that are set up.
 */
#include "screens/GameDefeatForm.h"

#include "levels/LevelComponent.h"
#include "levels/SoundExtension.h"
#include "meta/LifeComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/ui/UIText.h"
#include "play/SkillComponent.h"
#include "play/SurvivalGame.h"
#include "play/TargetComponent.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {
// The index means the same slot here, in kSkillTypes and in the SkillClick argument, so both
// arrays must change order together: argument "1" clicks the EnergyDash item.
const char* const kSkillPaths[3] = {"Content/Skills/TimeBomb", "Content/Skills/EnergyDash",
                                    "Content/Skills/LandMine"};
const SkillType kSkillTypes[3] = {SkillType::TimeBomb, SkillType::EnergyDash, SkillType::LandMine};
} // namespace

void GameDefeatForm::OnInit(void* userData)
{
    GameResultForm::OnInit(userData);
    _levelNum = componentAt<platform::UIText>("Content/Header/Title");
    for (int i = 0; i < 3; ++i)
        _skillItems[static_cast<std::size_t>(i)].Bind(gameObject().find(kSkillPaths[i]));
    _skillHint = gameObject().find("Content/SkillHint");
    _retryBtn = gameObject().find("Content/Buttons/RetryButton");
    _noLife = gameObject().find("Content/NoLife");
    _targetItem.Bind(gameObject().find("Content/Target"));
}

void GameDefeatForm::OnOpen(void* userData)
{
    GameResultForm::OnOpen(userData);
    // userData has to be the SurvivalGame of the lost attempt: the cast checks nothing, and Retry
    // and ReturnToMenu later call through this pointer.
    _game = static_cast<SurvivalGame*>(userData);
    auto* level = GameEntry::Level();
    if (_levelNum != nullptr)
        _levelNum->setText(GameEntry::Localization()->GetString("Common.Level", level->CurLevelId));
    // Boosters for the next attempt: chosen here, taken when the level loads again.
    for (int i = 0; i < 3; ++i)
        _skillItems[static_cast<std::size_t>(i)].InitSkillItem(kSkillTypes[i], false, nullptr, false,
                                                               nullptr);
    // The mode decides which numbers the target row gets. A value outside the three cases leaves
    // the row with what it held before.
    _tempType = static_cast<TargetType>(level->GetLvMode(level->CurLevelId));
    switch (_tempType) {
    case TargetType::TimeOut:
        _targetItem.SetData(TargetType::TimeOut, 0, 0, 0, level->GetLvModeArgs());
        break;
    case TargetType::Collections: {
        // The lists are filled birds first, but SetData takes the fairy count before the bird
        // count.
        std::vector<int> birds, fairies;
        level->GetCollectData(birds, fairies);
        const CollectionConfigData data = TargetComponent::GetCollectionConfigData(birds, fairies);
        _targetItem.SetData(TargetType::Collections, data.CollectionType, data.FairyNum, data.BirdNum,
                            level->GetLvModeArgs());
        break;
    }
    case TargetType::ClearAll:
        _targetItem.SetData(TargetType::ClearAll, 0, 0, 0, 0);
        break;
    }
    _targetItem.HideVictoryHint();
    if (auto* sound = GameEntry::Sound())
        SoundExtension::PlaySound(*sound, static_cast<int>(SoundType::Failed));
    // OnClose leaves the panel as it is, so an opening has to put it away.
    CloseSkillHint();
    refreshRetry();
    for (SkillItem& item : _skillItems)
        item.UpdatePerSecond();
    subscribe();
}

void GameDefeatForm::OnClose(bool isShutdown, void* userData)
{
    _events.Clear();
    for (SkillItem& item : _skillItems)
        item.Release();
    GameResultForm::OnClose(isShutdown, userData);
}

void GameDefeatForm::subscribe()
{
    auto* ev = GameEntry::Event();
    _events.Add(ev, SkillNumUpdateEventArgs::EventId, this, &GameDefeatForm::skillNumUpdate);
    _events.Add(ev, UpdatePerSecondEventArgs::EventId, this, &GameDefeatForm::updatePerSecond);
    _events.Add(ev, LifeUpdateEventArgs::EventId, this, &GameDefeatForm::lifeUpdate);
}

bool GameDefeatForm::HasLife()
{
    // Asked afresh on each call, so refreshRetry and Retry judge by the lives of that moment. A
    // missing life component counts as no life.
    auto* life = GameEntry::Life();
    return life != nullptr && life->HasLife();
}

void GameDefeatForm::refreshRetry()
{
    const bool hasLife = HasLife();
    if (_retryBtn != nullptr)
        _retryBtn->setActive(hasLife);
    if (_noLife != nullptr)
        _noLife->setActive(!hasLife);
}

bool GameDefeatForm::RetryShown() const
{
    return _retryBtn != nullptr && _retryBtn->activeSelf();
}

void GameDefeatForm::skillNumUpdate(void*, platform::GameEventArgs&)
{
    for (SkillItem& item : _skillItems)
        item.Refresh();
}

void GameDefeatForm::updatePerSecond(void*, platform::GameEventArgs&)
{
    for (SkillItem& item : _skillItems)
        item.UpdatePerSecond();
    // A heart that came back while the screen is open brings the retry back.
    refreshRetry();
}

void GameDefeatForm::lifeUpdate(void*, platform::GameEventArgs&)
{
    refreshRetry();
}

void GameDefeatForm::Retry()
{
    // The life is checked and spent first: without one nothing restarts.
    if (!choiceOpen())
        return;
    // HasLife also rules out a null life component before UseLife is called. If either fails, the
    // button is brought in line with the lives left and the choice has not been taken.
    if (!HasLife() || !GameEntry::Life()->UseLife()) {
        refreshRetry();
        return;
    }
    // Taken once the life is really spent; taking it earlier would use up the choice when UseLife
    // refuses.
    takeChoice();
    GameEntry::Target()->Retry();
    _game->Retry();
    Close();
}

void GameDefeatForm::ReturnToMenu()
{
    if (!takeChoice())
        return;
    // No new attempt follows from here, so the selected boosters are dropped. Retry leaves them in
    // place for the next level load.
    GameEntry::Skill()->ClearSelectSkills();
    _game->RetrunToMenu(false, true, 0);
}

void GameDefeatForm::OpenSkillHint()
{
    if (_skillHint != nullptr)
        _skillHint->setActive(true);
}

void GameDefeatForm::CloseSkillHint()
{
    if (_skillHint != nullptr)
        _skillHint->setActive(false);
}

bool GameDefeatForm::SkillHintShown() const
{
    return _skillHint != nullptr && _skillHint->activeSelf();
}

bool GameDefeatForm::OnUIAction(const std::string& action, const std::string& argument,
                                platform::GameObject& sender)
{
    if (action == "SkillClick") {
        // An empty argument becomes -1 and fails the range test, where atoi alone would give 0 and
        // click the first booster. An index out of range is still reported as handled.
        const int index = argument.empty() ? -1 : std::atoi(argument.c_str());
        if (index >= 0 && index < 3) {
            PlayUISound(static_cast<int>(SoundType::Click));
            _skillItems[static_cast<std::size_t>(index)].SkillClick();
        }
        return true;
    }
    if (action == "OpenSkillHint" || action == "CloseSkillHint") {
        PlayUISound(static_cast<int>(SoundType::Click));
        action == "OpenSkillHint" ? OpenSkillHint() : CloseSkillHint();
        return true;
    }
    return GameResultForm::OnUIAction(action, argument, sender);
}

std::function<void()> GameDefeatForm::choiceFor(const std::string& action)
{
    // Hands back the action without running it; an empty function means the name is not a choice
    // of this screen. The lambdas hold this, so they must not outlive the form.
    if (action == "Retry")
        return [this] { Retry(); };
    if (action == "ReturnToMenu")
        return [this] { ReturnToMenu(); };
    return {};
}
