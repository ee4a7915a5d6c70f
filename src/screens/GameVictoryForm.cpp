/*
 * Plays the win as two independent shows: a tween sequence lights the stars and then pops the
 * buttons in, while OnUpdate counts the score up on its own timer. OnOpen takes the score and
 * stars from the score component and resets both shows, so the form can be opened again. The two
 * button handlers share one choice through takeChoice, and both leave by returnToMenu with the
 * star count read at opening.
 */
#include "screens/GameVictoryForm.h"

#include "levels/LevelComponent.h"
#include "levels/SoundExtension.h"
#include "platform/engine/Engine.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIText.h"
#include "play/GameOverParams.h"
#include "play/ScoreComponent.h"
#include "play/SurvivalGame.h"
#include "screens/MenuForm.h"
#include "shell/GameEntry.h"

#include <algorithm>
#include <string>

void GameVictoryForm::OnInit(void* userData)
{
    GameResultForm::OnInit(userData);
    platform::GameObject& root = gameObject();
    _score = componentAt<platform::UIText>("Content/Score");
    _title = componentAt<platform::UIText>("Content/Header/Title");
    // Index 0 to 2 maps to Star1 to Star3; only the Light child is kept, so that is the part
    // switched on and off.
    for (int i = 0; i < 3; ++i)
        _stars[static_cast<std::size_t>(i)] =
            root.find("Content/Stars/Star" + std::to_string(i + 1) + "/Light");
    _clickBtn = root.find("Content/Buttons");
}

void GameVictoryForm::OnOpen(void* userData)
{
    GameResultForm::OnOpen(userData);
    auto* params = static_cast<GameOverParams*>(userData);
    _game = params != nullptr ? params->SurvivalGame : nullptr;
    auto* score = GameEntry::Score();
    _targetScore = score->CurGameScore();
    _curScore = 0;
    _interval = 0;
    _curStars = score->GetStar();
    if (_score != nullptr)
        _score->setText("0");
    if (_title != nullptr)
        _title->setText(GameEntry::Localization()->GetString(
            "Common.Level", params != nullptr ? params->SettleId : GameEntry::Level()->CurLevelId));
    for (platform::GameObject* star : _stars)
        if (star != nullptr)
            star->setActive(false);
    // Scale zero hides the buttons without deactivating them; showButtons grows this same scale
    // and ButtonsShown reads it.
    if (_clickBtn != nullptr)
        _clickBtn->transform().setLocalScale({0, 0, 1});
    // The stars come one by one, then the buttons.
    auto& tweens = platform::Engine::instance().tweens();
    // With three stars they light at 0, 0.5 and 1 second, and showButtons runs at 1.5. With none,
    // showButtons is the first step.
    auto seq = tweens.sequence(gameObject().id());
    for (int i = 0; i < std::min(_curStars, 3); ++i) {
        seq.appendCallback([this, i] { showStar(i); });
        seq.appendInterval(StarInterval);
    }
    seq.appendCallback([this] { showButtons(); });
}

void GameVictoryForm::OnClose(bool isShutdown, void* userData)
{
    // The sequence callbacks capture this form, so they must not outlive it being open. The button
    // pop runs under the button's own id and needs its own kill.
    platform::Engine::instance().tweens().killAll(gameObject().id());
    if (_clickBtn != nullptr)
        platform::Engine::instance().tweens().killAll(_clickBtn->id());
    GameResultForm::OnClose(isShutdown, userData);
}

void GameVictoryForm::showStar(int index)
{
    platform::GameObject* star = _stars[static_cast<std::size_t>(index)];
    if (star == nullptr)
        return;
    star->setActive(true);
    auto& tweens = platform::Engine::instance().tweens();
    star->transform().setLocalScale({1.8f, 1.8f, 1});
    tweens.scale(*star, 1.0f, 0.3f).setEase(platform::Ease::OutBack);
    // Adding the index relies on the star sounds having consecutive values from Star1 on.
    if (auto* sound = GameEntry::Sound())
        SoundExtension::PlaySound(*sound, static_cast<int>(SoundType::Star1) + index);
}

void GameVictoryForm::showButtons()
{
    if (_clickBtn == nullptr)
        return;
    auto& tweens = platform::Engine::instance().tweens();
    // After a half-second wait the buttons overshoot to 1.1, dip to 0.95 and settle at 1, about
    // 1.05 seconds in total.
    auto seq = tweens.sequence(_clickBtn->id());
    seq.appendInterval(0.5f);
    seq.append(tweens.scale(*_clickBtn, 1.1f, 0.4f));
    seq.append(tweens.scale(*_clickBtn, 0.95f, 0.1f));
    seq.append(tweens.scale(*_clickBtn, 1.0f, 0.05f));
}

int GameVictoryForm::ShownStars() const
{
    int n = 0;
    for (platform::GameObject* star : _stars)
        if (star != nullptr && star->activeSelf())
            ++n;
    return n;
}

bool GameVictoryForm::ButtonsShown() const
{
    return _clickBtn != nullptr && _clickBtn->transform().localScale().x >= 0.99f;
}

void GameVictoryForm::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    GameResultForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (_interval > 1)
        return;
    // Half speed makes the count last two seconds: a target of 500 shows 250 after one second.
    // Clamping t makes the last step land on the target itself, even when a long frame carries
    // _interval past 1.
    _interval += elapseSeconds * 0.5f;
    const float t = std::min(_interval, 1.0f);
    _curScore = static_cast<int>(static_cast<float>(_targetScore) * t);
    if (_score != nullptr)
        _score->setText(std::to_string(_curScore));
}

void GameVictoryForm::ReturnToMenu()
{
    if (takeChoice())
        returnToMenu();
}

void GameVictoryForm::NextLevel()
{
    if (!takeChoice())
        return;
    // Must be set before returnToMenu hands control to the game, so the request is in place when
    // the menu is asked for.
    _game->StartLevelOnMenu = GameEntry::Level()->CurLevelId;
    returnToMenu();
}

void GameVictoryForm::returnToMenu()
{
    _game->RetrunToMenu(GameEntry::Level()->IsOpenCurLevel, false, _curStars);
}

// Returns the call for the base form to make rather than making it; an unknown action gives an
// empty function.
std::function<void()> GameVictoryForm::choiceFor(const std::string& action)
{
    if (action == "ReturnToMenu")
        return [this] { ReturnToMenu(); };
    if (action == "NextLevel")
        return [this] { NextLevel(); };
    return {};
}
