#pragma once
// A button of the menu's bottom bar: chooses its page, and shows itself chosen or not.
#include "platform/engine/GameObject.h"
#include "platform/ui/UIEvents.h"

#include <string>

namespace platform {
class Animator;
}

class MenuForm;

enum class MenuButtonType : int
{
    Task = 0,
    Home = 1,
    Shop = 2,
};

class MenuButton final : public platform::Component, public platform::IPointerClickHandler
{
public:
    static inline const std::string SelectState = "menu_btn_select";
    static inline const std::string UnselectState = "menu_btn_unselect";

    void InitButton(MenuForm* parentForm, MenuButtonType type);
    // Plays the chosen or the plain look.
    void SetSelected(MenuButtonType selected);
    MenuButtonType Type() const { return _menuButtonType; }
    // Only the primary button counts, and only once the button has its form.
    void OnPointerClick(platform::PointerEventData& e) override;

private:
    platform::Animator* _btnAnimator = nullptr;
    MenuForm* _parentForm = nullptr;
    MenuButtonType _menuButtonType = MenuButtonType::Home;
};
