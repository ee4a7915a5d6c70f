/*
 * Connects a bottom-bar button to its menu: a click goes to the form, which then calls SetSelected
 * on the bar's buttons so that one shows as chosen.
 */
#include "screens/MenuButton.h"

#include "levels/SoundExtension.h"
#include "platform/engine/Animator.h"
#include "screens/MenuForm.h"
#include "shell/GameEntry.h"
#include "shell/SharedTypes.h"

void MenuButton::InitButton(MenuForm* parentForm, MenuButtonType type)
{
    _parentForm = parentForm;
    _menuButtonType = type;
    _btnAnimator = gameObject().getComponent<platform::Animator>();
}

void MenuButton::SetSelected(MenuButtonType selected)
{
    if (_btnAnimator != nullptr)
        _btnAnimator->play(selected == _menuButtonType ? SelectState : UnselectState);
}

void MenuButton::OnPointerClick(platform::PointerEventData& e)
{
    // InitButton supplies the form; before that a click has nowhere to go.
    if (e.button != 0 || _parentForm == nullptr)
        return;
    _parentForm->OnClickMenuButton(_menuButtonType);
    if (auto* sound = GameEntry::Sound())
        SoundExtension::PlaySound(*sound, static_cast<int>(SoundType::Click));
}
