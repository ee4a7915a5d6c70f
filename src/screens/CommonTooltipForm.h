#pragma once
// What the two self-closing tooltips share: an arrow pointing at the control that asked, the
// content beside it kept inside the screen, shown once its size is known, and a close after two
// seconds of real time (so one opened over a paused game still goes) or at a tap.
#include "platform/engine/Math.h"
#include "screens/UGuiForm.h"

namespace platform {
class CanvasGroup;
class RectTransform;
} // namespace platform

class CommonTooltipForm : public UGuiForm
{
public:
    void OnInit(void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;

    void ClosePanel();
    float LiveTime() const { return _liveTime; }
    platform::Vec2 ContentPosition() const;
    platform::Vec2 ArrowPosition() const;

protected:
    // Puts the arrow above the world point and hides the form until the next frame.
    void place(platform::Vec3 worldPos);

    platform::RectTransform* _arrow = nullptr;
    platform::RectTransform* _content = nullptr;
    platform::CanvasGroup* _canvasGroup = nullptr;
    platform::Vec2 _offset{0, 100};
    float _timeCount = 0;
    float _liveTime = 2;
    platform::Vec2 _initContentPos{};

private:
    void keepInside();

    bool _placed = false;
    bool _closing = false;
};
