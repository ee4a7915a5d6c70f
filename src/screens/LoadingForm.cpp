/*
 * Runs the loading bar from opening to handover. OnOpen empties the bar and subscribes to the
 * load-complete event, whose handler stores the game and its final progress; OnUpdate feeds
 * unscaled time to Advance and, once the bar is full, notifies the game and closes the form.
 */
#include "screens/LoadingForm.h"

#include "platform/framework/EventComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/ui/UIImage.h"
#include "play/SurvivalGame.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

#include <algorithm>

void LoadingForm::OnInit(void* userData)
{
    UIFormLogic::OnInit(userData);
    _canvas.Init(gameObject());
    if (platform::GameObject* bar = gameObject().find("Progress/Fill"))
        _progressSlider = bar->getComponent<platform::UIImage>();
}

void LoadingForm::OnOpen(void* userData)
{
    UIFormLogic::OnOpen(userData);
    // Cleared at each opening, so a reused form cannot hand over to the game of an earlier level.
    _game = nullptr;
    _progressValue = 0.9f;
    _sliderProgressValue = 0;
    if (_progressSlider != nullptr)
        _progressSlider->setFillAmount(0);
    _events.Add(GameEntry::Event(), LoadGameDataCompleteEventArgs::EventId, this,
                &LoadingForm::LoadGameDataComplete);
}

void LoadingForm::OnClose(bool isShutdown, void* userData)
{
    _events.Clear();
    UIFormLogic::OnClose(isShutdown, userData);
}

void LoadingForm::LoadGameDataComplete(void*, platform::GameEventArgs& e)
{
    auto& ne = static_cast<LoadGameDataCompleteEventArgs&>(e);
    _game = ne.SurvivalGame;
    _progressValue = ne.Progress;
    _events.Clear();
}

bool LoadingForm::Advance(float dt)
{
    // Reaching 0.9 takes 1.5 s at 0.6 a second, and the creep at 0.04 a second needs another 1.5 s
    // to 0.96. The cap goes once the reported progress is 1: from 0.96 the rest then fills in 0.05
    // s.
    if (_progressValue >= 1)
        _sliderProgressValue += dt * 0.8f;
    else if (_sliderProgressValue < _progressValue)
        _sliderProgressValue = std::min(_sliderProgressValue + dt * 0.6f, 0.96f);
    else
        _sliderProgressValue = std::min(_sliderProgressValue + dt * 0.04f, 0.96f);
    if (_progressSlider != nullptr)
        _progressSlider->setFillAmount(std::min(_sliderProgressValue, 1.0f));
    return _sliderProgressValue >= 1;
}

void LoadingForm::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    UIFormLogic::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!Advance(realElapseSeconds))
        return;
    if (_game != nullptr) {
        _game->HasCloseLoading();
        _game->EnableInput();
    }
    GameEntry::UI()->CloseUIForm(*this);
}

void LoadingForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup)
{
    _canvas.OnDepthChanged(gameObject(), uiGroupDepth, depthInUIGroup);
    UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
}
