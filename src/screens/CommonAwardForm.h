#pragma once
// A reward preview pointing at a chest or box: what it holds.
#include "screens/CommonTooltipForm.h"

class Awards;

class CommonAwardForm final : public CommonTooltipForm
{
public:
    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    Awards* GetAwards() const { return _awards; }

private:
    Awards* _awards = nullptr;
};
