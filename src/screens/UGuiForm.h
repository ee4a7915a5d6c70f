#pragma once
// What every screen but the loading screen shares: stretched over the screen, sorted by its group
// and depth, a dimming mask that fades in, and a pop-in of its content.
#include "platform/engine/Math.h"
#include "platform/framework/UIFormLogic.h"
#include "screens/FormCanvas.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace platform {
class UIImage;
}

class UGuiForm : public platform::UIFormLogic
{
public:
    static constexpr int DepthFactor = FormCanvas::DepthFactor;
    static constexpr float FadeTime = 0.3f;

    int Depth() const { return _canvas.Depth(); }
    int OriginalDepth() const { return _canvas.OriginalDepth(); }
    bool HasShowMask() const { return _hasShowMask; }

    void Close(bool ignoreFade = false);
    void PlayUISound(int uiSoundId);
    // The click every button plays.
    void PlayClickSound();

    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnResume() override;
    void OnDepthChanged(int uiGroupDepth, int depthInUIGroup) override;

protected:
    // A button action of the form: the one of `handlers` named so plays the click and runs; false
    // when none is.
    template <class Form>
    bool RunClickAction(const std::string& action,
                        std::initializer_list<std::pair<std::string_view, void (Form::*)()>> handlers)
    {
        for (const auto& [name, handler] : handlers)
            if (action == name) {
                PlayClickSound();
                (static_cast<Form*>(this)->*handler)();
                return true;
            }
        return false;
    }

    // The component T of the object at `path` below the form, or nullptr when either is missing.
    template <class T> T* componentAt(std::string_view path) const
    {
        platform::GameObject* obj = gameObject().find(path);
        return obj != nullptr ? obj->getComponent<T>() : nullptr;
    }

    FormCanvas _canvas;
    platform::UIImage* _mask = nullptr;
    platform::GameObject* _content = nullptr;
    platform::Vec3 _biggestScale{1.07f, 1.07f, 1};
    platform::Vec3 _minestScale{0.98f, 0.98f, 1};

private:
    bool _hasShowMask = false;
};
