#pragma once
// Selectable: the pressed and disabled looks of a control (colour tint or scale). Button: a click is
// a press and a release on the button; it calls the onClick listeners and then the layout's named
// actions (IUIActionReceiver). Toggles and sliders build on Selectable.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/UIEvents.h"

#include <string>
#include <vector>

namespace platform {

class Graphic;

enum class SelectableTransition
{
    None,
    ColorTint, // multiplies the target graphic by the state's colour
    Scale,     // shrinks the object while pressed
};

struct SelectableColors
{
    Color normal = Color::white();
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler
{
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    // Interactable, active and enabled, and not turned off by a canvas group above.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    SelectableTransition transition() const { return transition_; }
    void setTransition(SelectableTransition t);
    SelectableColors& colors() { return colors_; }
    float pressedScale() const { return pressedScale_; }
    void setPressedScale(float s) { pressedScale_ = s; }
    // The graphic that shows the state (by default the first graphic on the object).
    void setTargetGraphic(Graphic* g);
    Graphic* targetGraphic() const;

    // Puts the look in line with the state; the UI system calls it every frame.
    void refreshVisual();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void setPressed(bool on);

    bool interactable_ = true;
    bool pressed_ = false;
    SelectableTransition transition_ = SelectableTransition::ColorTint;
    SelectableColors colors_;
    float pressedScale_ = 0.95f;
    ObjectRef target_; // object of the target graphic
    bool hasTarget_ = false;
    Vec3 releasedScale_{1, 1, 1};
    bool scaled_ = false;
    Color appliedTint_ = Color::white();
};

// A named action of a layout, with an optional argument ("PlayUISound", "10001").
struct UIActionBinding
{
    std::string action;
    std::string argument;
};

// Offers the action to the object's components and then to its ancestors', nearest first; returns
// whether one took it.
bool dispatchUIAction(GameObject& sender, const UIActionBinding& binding);

class Button : public Selectable, public IPointerClickHandler
{
public:
    UIEvent<> onClick;
    std::vector<UIActionBinding>& actions() { return actions_; }
    void addAction(std::string action, std::string argument = {})
    {
        actions_.push_back({std::move(action), std::move(argument)});
    }

    // What a click does, when the button is interactable; the test harness clicks through it too.
    void Press();
    void OnPointerClick(PointerEventData& e) override;

private:
    std::vector<UIActionBinding> actions_;
};

} // namespace platform
