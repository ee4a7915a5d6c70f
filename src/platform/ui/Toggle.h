#pragma once
// A switch: a click flips isOn, shows or hides its graphic (the check mark or the "on" knob) and tells
// the listeners and the layout's named actions (argument "true" or "false"). A screen that shows a
// stored setting on opening uses SetIsOnWithoutNotify, so opening never writes the setting back.
#include "platform/ui/Button.h"

namespace platform {

class Toggle : public Selectable, public IPointerClickHandler
{
public:
    UIEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Notifies when the state changes.
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // The object shown while on (its graphic's alpha follows the state when it stays active).
    void setGraphic(GameObject* go);
    GameObject* graphic() const;
    // The object shown while off (optional: an "off" label or knob).
    void setOffGraphic(GameObject* go);
    std::vector<UIActionBinding>& actions() { return actions_; }
    void addAction(std::string action) { actions_.push_back({std::move(action), {}}); }

    // What a click does, when interactable (the harness clicks through it too).
    void Press();
    void OnPointerClick(PointerEventData& e) override;

private:
    void apply();
    void notify();

    bool isOn_ = false;
    ObjectRef graphic_;
    ObjectRef offGraphic_;
    std::vector<UIActionBinding> actions_;
};

} // namespace platform
