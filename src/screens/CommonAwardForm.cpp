/*
 * Fills the tooltip with rewards and leaves placement and timing to the base class. Null
 * parameters give an empty panel at a default position.
 */
#include "screens/CommonAwardForm.h"

#include "screens/Awards.h"
#include "screens/CommonAwardParams.h"

void CommonAwardForm::OnInit(void* userData)
{
    CommonTooltipForm::OnInit(userData);
    _awards = componentAt<Awards>("Arrow/Content/Awards");
}

void CommonAwardForm::OnOpen(void* userData)
{
    CommonTooltipForm::OnOpen(userData);
    // userData must point to a CommonAwardParams; the cast cannot check it.
    const auto* params = static_cast<const CommonAwardParams*>(userData);
    if (_awards != nullptr)
        _awards->ShowAward(params != nullptr ? params->AwardItemDatas : std::vector<AwardItemData>{});
    place(params != nullptr ? params->WorldPos : platform::Vec3{});
}
