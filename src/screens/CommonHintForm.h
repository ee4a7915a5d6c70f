#pragma once
// A text hint pointing at a control (a locked booster's unlock level).
#include "screens/CommonTooltipForm.h"

namespace platform {
class UIText;
}

class CommonHintForm final : public CommonTooltipForm
{
public:
    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;

private:
    platform::UIText* _contentTxt = nullptr;
};
