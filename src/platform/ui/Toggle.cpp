/*
 * Holds an on/off state and keeps two optional objects in step with it. A click ends in setIsOn,
 * which stores the state, updates the objects and only then notifies, so listeners find the new
 * state already shown.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace platform {

void Toggle::setIsOn(bool on)
{
    if (on == isOn_)
        return;
    isOn_ = on;
    apply();
    notify();
}

void Toggle::SetIsOnWithoutNotify(bool on)
{
    isOn_ = on;
    apply();
}

void Toggle::setGraphic(GameObject* go)
{
    graphic_ = ObjectRef::of(go);
    apply();
}

GameObject* Toggle::graphic() const
{
    return graphic_ ? graphic_.get(gameObject().scene()) : nullptr;
}

void Toggle::setOffGraphic(GameObject* go)
{
    offGraphic_ = ObjectRef::of(go);
    apply();
}

void Toggle::apply()
{
    if (GameObject* g = graphic())
        g->setActive(isOn_);
    if (GameObject* g = offGraphic_ ? offGraphic_.get(gameObject().scene()) : nullptr)
        g->setActive(!isOn_);
}

void Toggle::notify()
{
    // A listener may destroy this toggle, so the object is looked up again afterwards before any
    // member is touched.
    ObjectRef self = ObjectRef::of(&gameObject());
    Scene& scene = gameObject().scene();
    onValueChanged.Invoke(isOn_);
    GameObject* go = self.get(scene);
    if (go == nullptr || go->destroyed())
        return;
    // Copied because a receiver may change the list during the loop.
    auto actions = actions_;
    for (auto& a : actions)
        if (!dispatchUIAction(*go, {a.action, isOn_ ? "true" : "false"}))
            logf("ui: no receiver for action '%s' of toggle '%s'", a.action.c_str(), go->path().c_str());
}

void Toggle::Press()
{
    if (!IsInteractable())
        return;
    setIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e)
{
    if (e.button == 0)
        Press();
}

} // namespace platform
