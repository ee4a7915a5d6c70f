/*
 * Places a tooltip, reveals it and closes it after a set time. A derived form fills its content in
 * OnOpen and then calls place, which moves the arrow to the target and makes the form transparent.
 * The next OnUpdate shifts the content inside the screen and reveals it; later ones add up time
 * until ClosePanel runs.
 */
#include "screens/CommonTooltipForm.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void CommonTooltipForm::OnInit(void* userData)
{
    UGuiForm::OnInit(userData);
    _arrow = componentAt<platform::RectTransform>("Arrow");
    _content = componentAt<platform::RectTransform>("Arrow/Content");
    _canvasGroup = gameObject().getComponent<platform::CanvasGroup>();
    // Kept because keepInside moves the content, and place has to start again from the layout's
    // position.
    if (_content != nullptr)
        _initContentPos = _content->anchoredPosition();
}

void CommonTooltipForm::place(platform::Vec3 worldPos)
{
    _closing = false;
    _placed = false;
    _timeCount = 0;
    if (_arrow != nullptr) {
        const platform::Vec3 local = gameObject().transform().inverseTransformPoint(worldPos);
        _arrow->setAnchoredPosition({local.x + _offset.x, local.y + _offset.y});
    }
    if (_content != nullptr)
        _content->setAnchoredPosition(_initContentPos);
    if (_canvasGroup != nullptr)
        _canvasGroup->setAlpha(0);
}

// The 1080-unit-wide screen keeps a margin of 80 units on the left and on the right.
void CommonTooltipForm::keepInside()
{
    if (_arrow == nullptr || _content == nullptr)
        return;
    const float x = _arrow->anchoredPosition().x;
    const float w = _content->rect().w;
    float cx = _initContentPos.x;
    if (x >= 0) {
        // x counts from the screen's centre, so x + 540 counts from its left edge. With x = 400
        // and w = 400 the right edge lies at 1140, 140 past the limit of 1000, and the content
        // goes to -140.
        const float v = x + 540 + w / 2 - 1000;
        if (v >= 0)
            cx = -v;
    } else {
        // The mirror case: x = -400 and w = 400 put the left edge at -60, so v is -140 and the
        // content goes to 140.
        const float v = x + 540 - w / 2 - 80;
        if (v <= 0)
            cx = -v;
    }
    _content->setAnchoredPosition({cx, _initContentPos.y});
}

void CommonTooltipForm::OnUpdate(float elapseSeconds, float realElapseSeconds)
{
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!_placed) {
        _placed = true;
        // Done an update after place, so that the width is read once the new content has been laid
        // out.
        keepInside();
        if (_canvasGroup != nullptr)
            _canvasGroup->setAlpha(1);
        return;
    }
    // Counts real time, so a slowed or stopped game clock does not keep the tooltip open.
    _timeCount += realElapseSeconds;
    if (_timeCount >= _liveTime)
        ClosePanel();
}

void CommonTooltipForm::ClosePanel()
{
    // A tap and the timer can both ask to close; the flag lets one request through until place
    // resets it.
    if (_closing)
        return;
    _closing = true;
    Close(true);
}

platform::Vec2 CommonTooltipForm::ContentPosition() const
{
    return _content != nullptr ? _content->anchoredPosition() : platform::Vec2{};
}

platform::Vec2 CommonTooltipForm::ArrowPosition() const
{
    return _arrow != nullptr ? _arrow->anchoredPosition() : platform::Vec2{};
}

bool CommonTooltipForm::OnUIAction(const std::string& action, const std::string& argument,
                                   platform::GameObject& sender)
{
    if (action == "ClosePanel") {
        ClosePanel();
        return true;
    }
    return UGuiForm::OnUIAction(action, argument, sender);
}
