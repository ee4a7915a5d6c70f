#pragma once
// The loading screen between the menu and a level: a bar that rises toward 0.9 (then creeps to
// 0.96) until the game reports its level loaded, then fills and hands over to the game.
#include "platform/framework/EventSubscriptions.h"
#include "platform/framework/UIFormLogic.h"
#include "screens/FormCanvas.h"

namespace platform {
class UIImage;
}
class SurvivalGame;

class LoadingForm final : public platform::UIFormLogic
{
public:
    static constexpr int DepthFactor = FormCanvas::DepthFactor;

    int OriginalDepth() const { return _canvas.OriginalDepth(); }
    float ProgressValue() const { return _progressValue; }
    float SliderProgressValue() const { return _sliderProgressValue; }

    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

    // One frame of the bar with the unscaled frame time; true when the bar is full.
    bool Advance(float dt);

private:
    void LoadGameDataComplete(void* sender, platform::GameEventArgs& e);

    platform::UIImage* _progressSlider = nullptr;
    FormCanvas _canvas;
    SurvivalGame* _game = nullptr;
    float _progressValue = 0.9f;
    float _sliderProgressValue = 0;
    platform::EventSubscriptions _events;
};
