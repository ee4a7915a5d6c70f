/*
 * Default steps of a form's life, which derived forms may override: opening and closing switch the
 * game object on and off, and a depth change is stored for the getters. An override that skips the
 * base step loses that effect.
 */
#include "platform/framework/UIFormLogic.h"

#include "platform/framework/UIComponent.h"

namespace platform {

void UIFormLogic::SetVisible(bool on)
{
    // Ignored unless the form is open, so a late call cannot reactivate a closed form's object.
    if (available_)
        gameObject().setActive(on);
}

void UIFormLogic::OnInit(void*) {}

void UIFormLogic::OnOpen(void*)
{
    gameObject().setActive(true);
}

void UIFormLogic::OnClose(bool, void*)
{
    gameObject().setActive(false);
}

void UIFormLogic::OnPause() {}

void UIFormLogic::OnResume() {}

void UIFormLogic::OnCover() {}

void UIFormLogic::OnReveal() {}

void UIFormLogic::OnRefocus(void*) {}

void UIFormLogic::OnUpdate(float, float) {}

void UIFormLogic::OnDepthChanged(int uiGroupDepth, int depthInUIGroup)
{
    groupDepth_ = uiGroupDepth;
    depthInGroup_ = depthInUIGroup;
}

void UIFormLogic::OnRecycle() {}

bool UIFormLogic::OnUIAction(const std::string&, const std::string&, GameObject&)
{
    return false;
}

void UIFormLogic::onDestroy()
{
    if (manager_ != nullptr)
        manager_->logicDestroyed(this);
}

} // namespace platform
