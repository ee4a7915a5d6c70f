/*
 * Gives the game's forms their shared opening effect, a dimming mask and a content panel that
 * settles into size, plus closing and sound helpers. OnInit prepares the canvas and finds the
 * optional "Mask" and "Content" children; OnOpen animates whichever exist. OnInit must therefore
 * run before OnOpen, OnResume and OnDepthChanged, which all use that canvas.
 */
#include "screens/UGuiForm.h"

#include "levels/SoundExtension.h"
#include "levels/UIExtension.h"
#include "platform/engine/Engine.h"
#include "platform/framework/SoundComponent.h"
#include "platform/framework/UIComponent.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "shell/GameConst.h"
#include "shell/SharedTypes.h"
#include "shell/GameEntry.h"

namespace {
platform::GameObject* directChild(platform::GameObject& parent, const char* name)
{
    // Only immediate children are compared, so a "Mask" nested deeper in the layout is not taken
    // for the form's own.
    for (platform::GameObject* c : parent.children())
        if (c->name() == name)
            return c;
    return nullptr;
}
} // namespace

void UGuiForm::Close(bool)
{
    UIExtension::CloseUIForm(*GameEntry::UI(), *this);
}

void UGuiForm::PlayUISound(int uiSoundId)
{
    SoundExtension::PlayUISound(*GameEntry::Sound(), uiSoundId);
}

void UGuiForm::PlayClickSound()
{
    PlayUISound(static_cast<int>(SoundType::Click));
}

void UGuiForm::OnInit(void* userData)
{
    UIFormLogic::OnInit(userData);
    _canvas.Init(gameObject());
    platform::GameObject* mask = directChild(gameObject(), "Mask");
    _mask = mask != nullptr ? mask->getComponent<platform::UIImage>() : nullptr;
    _content = directChild(gameObject(), "Content");
}

void UGuiForm::OnOpen(void* userData)
{
    UIFormLogic::OnOpen(userData);
    _canvas.CanvasGroup()->setAlpha(1);
    // Reset on every opening; a form without a mask keeps false, so one opened above it fades its
    // own mask in.
    _hasShowMask = false;
    auto& tweens = platform::Engine::instance().tweens();
    if (_mask != nullptr) {
        // If the last form in the "Pop" group already dims the screen, this mask starts at full
        // colour instead of fading in again. The cast gives null for no form or one of another
        // class, and then the fade runs.
        auto* beneath = dynamic_cast<UGuiForm*>(UIExtension::GetGroupLastUIForm(*GameEntry::UI(), "Pop"));
        if (beneath != nullptr && beneath->HasShowMask())
            _mask->setColor(GameConst::MaskColor);
        else {
            _mask->setColor({0, 0, 0, 0});
            tweens.color(*_mask, GameConst::MaskColor, FadeTime).setUpdate(true);
        }
        _hasShowMask = true;
    }
    if (_content != nullptr) {
        // The panel starts at _biggestScale, goes to _minestScale in 0.2 s and to its normal size
        // in 0.1 s, 0.3 s in all.
        _content->transform().setLocalScale(_biggestScale);
        auto seq = tweens.sequence(_content->id());
        seq.append(
            tweens.scale(*_content, _minestScale, 0.2f).setEase(platform::Ease::Linear).setUpdate(true));
        seq.append(tweens.scale(*_content, {1, 1, 1}, 0.1f).setEase(platform::Ease::Linear).setUpdate(true));
        seq.setUpdate(true);
    }
}

void UGuiForm::OnResume()
{
    UIFormLogic::OnResume();
    _canvas.CanvasGroup()->setAlpha(1);
}

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup)
{
    // The canvas takes the new depth before the base class is told, unlike the overrides above,
    // which call the base first.
    _canvas.OnDepthChanged(gameObject(), uiGroupDepth, depthInUIGroup);
    UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
}
