/*
 * Keeps a control's pressed and disabled looks in step with its state, and turns clicks into
 * listener calls and named actions. Pointer events change the pressed flag through setPressed,
 * which handles scaling, while refreshVisual derives the tint from the current state. A click runs
 * the onClick listeners first, then offers each bound action up the object's ancestors until a
 * receiver takes it.
 */
#include "platform/ui/Button.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UISystem.h"

namespace platform {

void Selectable::setInteractable(bool on)
{
    interactable_ = on;
    // A control turned off in mid-press is released here, so it does not stay shrunk.
    if (!on)
        setPressed(false);
    refreshVisual();
}

bool Selectable::IsInteractable() const
{
    return interactable_ && isActiveAndEnabled() && canvasGroupState(gameObject()).interactable;
}

void Selectable::setTransition(SelectableTransition t)
{
    // Undo the old look before the new kind takes over.
    bool wasPressed = pressed_;
    setPressed(false);
    if (Graphic* g = targetGraphic())
        g->setTint(Color::white());
    transition_ = t;
    pressed_ = wasPressed;
    refreshVisual();
}

void Selectable::setTargetGraphic(Graphic* g)
{
    if (Graphic* old = targetGraphic())
        old->setTint(Color::white());
    target_ = ObjectRef::of(g ? &g->gameObject() : nullptr);
    hasTarget_ = g != nullptr;
    refreshVisual();
}

Graphic* Selectable::targetGraphic() const
{
    // The flag separates "never set" from "set but gone": once the chosen target's object no
    // longer resolves, the result is null, not the control's own graphic.
    if (!hasTarget_)
        return gameObject().getComponent<Graphic>();
    GameObject* go = target_.get(gameObject().scene());
    return go ? go->getComponent<Graphic>() : nullptr;
}

void Selectable::setPressed(bool on)
{
    pressed_ = on;
    Transform& t = gameObject().transform();
    // scaled_ stops a second press from saving the shrunk size as the released one: at 0.95, scale
    // 1 would become 0.95, then 0.9025.
    if (on && transition_ == SelectableTransition::Scale && !scaled_) {
        releasedScale_ = t.localScale();
        t.setLocalScale(releasedScale_ * pressedScale_);
        scaled_ = true;
    } else if (!on && scaled_) {
        t.setLocalScale(releasedScale_);
        scaled_ = false;
    }
}

void Selectable::refreshVisual()
{
    if (transition_ != SelectableTransition::ColorTint)
        return;
    Color c = !IsInteractable() ? colors_.disabled : (pressed_ ? colors_.pressed : colors_.normal);
    // The graphic's own tint is compared too, so a new target or a tint changed elsewhere is
    // repainted.
    if (Graphic* g = targetGraphic(); g && !(c == appliedTint_ && g->tint() == c)) {
        g->setTint(c);
        appliedTint_ = c;
    }
}

void Selectable::OnPointerDown(PointerEventData& e)
{
    if (e.button != 0 || !IsInteractable())
        return;
    setPressed(true);
    refreshVisual();
}

void Selectable::OnPointerUp(PointerEventData& e)
{
    // Interactability is not checked, so a press still ends if the control was turned off
    // meanwhile.
    if (e.button != 0)
        return;
    setPressed(false);
    refreshVisual();
}

void Selectable::onEnable()
{
    UISystem::get().registerSelectable(this);
    refreshVisual();
}

void Selectable::onDisable()
{
    UISystem::get().unregisterSelectable(this);
    setPressed(false);
    if (transition_ == SelectableTransition::ColorTint)
        if (Graphic* g = targetGraphic()) {
            g->setTint(Color::white());
            appliedTint_ = Color::white();
        }
}

void Selectable::onDestroy()
{
    UISystem::get().unregisterSelectable(this);
}

bool dispatchUIAction(GameObject& sender, const UIActionBinding& binding)
{
    for (GameObject* o = &sender; o != nullptr; o = o->parent())
        for (std::size_t i = 0; i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            auto* r = dynamic_cast<IUIActionReceiver*>(c);
            // A receiver that returns false passes the action on to the next component or
            // ancestor.
            if (r && c->enabled() && r->OnUIAction(binding.action, binding.argument, sender))
                return true;
        }
    return false;
}

void Button::Press()
{
    if (!IsInteractable())
        return;
    ObjectRef self = ObjectRef::of(&gameObject());
    Scene& scene = gameObject().scene();
    onClick.Invoke();
    // A listener may have destroyed or disabled the button (closing its form).
    GameObject* go = self.get(scene);
    if (go == nullptr || go->destroyed())
        return;
    // Iterating over a copy keeps the loop valid if a receiver edits the button's action list.
    auto actions = actions_;
    for (auto& a : actions)
        if (!dispatchUIAction(*go, a))
            logf("ui: no receiver for action '%s' of button '%s'", a.action.c_str(), go->path().c_str());
}

void Button::OnPointerClick(PointerEventData& e)
{
    if (e.button != 0)
        return;
    Press();
}

} // namespace platform
