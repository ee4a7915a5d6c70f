/*
 * Routes the gestures of an input action asset to the public callback lists. awake() loads the
 * asset and binds its actions to the On... handlers; each update() then feeds it the engine's
 * input, and the handlers filter what comes back before raising a list. The Enable and Disable
 * methods switch one action map each and set the single camera that all three share. Touches that
 * begin on the interface are remembered by finger id, so that shots and colour picks made with
 * them are dropped.
 */
#include "shell/InputComponent.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/InputActions.h"
#include "platform/engine/Log.h"
#include "platform/engine/Physics.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/ui/UISystem.h"
#include "shell/ColliderTag.h"
#include "shell/GameEntry.h"
#include "shell/StartupError.h"

#include <algorithm>

using platform::InputActionContext;
using platform::InputActionPhase;

namespace {
// Each list starts with a do-nothing subscriber, so raising an empty list is always safe.
void noop() {}
} // namespace

InputComponent::InputComponent()
{
    wantsUpdate_ = true;
    onShoot.Add(nullptr, [](platform::Vec2) { noop(); });
    onChangeBullet.Add(nullptr, [] { noop(); });
    onShootRotate.Add(nullptr, [](platform::Vec2) { noop(); });
    onSkillClick.Add(nullptr, [](platform::Vec2) { noop(); });
    onChangeSeat.Add(nullptr, [](platform::Vec2) { noop(); });
    onMapSelectMove.Add(nullptr, [](float) { noop(); });
    onMapSelectClick.Add(nullptr, [](int) { noop(); });
    onAreaSelectClick.Add(nullptr, [](int) { noop(); });
    onStartHold.Add(nullptr, [] { noop(); });
    onEndHold.Add(nullptr, [] { noop(); });
}

// Defined here because the header only forward-declares InputActionAsset, and unique_ptr needs the
// complete type to delete it.
InputComponent::~InputComponent() = default;

void InputComponent::awake()
{
    FrameworkComponent::awake();
    // The result can be ignored: a failure has already been reported, and it leaves the asset and
    // the map pointers null, which the other methods check for.
    loadActionMap();
}

bool InputComponent::loadActionMap()
{
    auto* resource = GameEntry::Resource();
    std::string text, error;
    if (resource == nullptr || !resource->ReadText(ActionMapAsset, text, &error)) {
        reportStartupError("can not load '" + ActionMapAsset + "': " + error);
        return false;
    }
    _inputAcions = platform::InputActionAsset::FromJson(text, &error);
    if (!_inputAcions) {
        reportStartupError("bad action map '" + ActionMapAsset + "': " + error);
        return false;
    }
    _gamePlay = _inputAcions->findActionMap("GamePlay");
    _skill = _inputAcions->findActionMap("Skill");
    _mapSelect = _inputAcions->findActionMap("MapSelect");
    // Binds one action to a member function. A missing map or action is logged and skipped, so the
    // other gestures still work and loading still succeeds. The callback captures this, which
    // holds because the component owns the asset.
    auto connect = [this](platform::InputActionMap* map, const char* action,
                          void (InputComponent::*handler)(const InputActionContext&)) {
        platform::InputAction* a = map != nullptr ? map->findAction(action) : nullptr;
        if (a == nullptr) {
            platform::logLine(std::string("input: the action map has no action '") + action + "'");
            return;
        }
        a->setCallback([this, handler](const InputActionContext& c) { (this->*handler)(c); });
    };
    connect(_gamePlay, "Shoot", &InputComponent::OnShoot);
    connect(_gamePlay, "Rotate", &InputComponent::OnRotate);
    connect(_skill, "SelectColor", &InputComponent::OnSelectColor);
    connect(_mapSelect, "Drag", &InputComponent::OnDrag);
    connect(_mapSelect, "Click", &InputComponent::OnClick);
    connect(_mapSelect, "Hold", &InputComponent::OnHold);
    return true;
}

void InputComponent::onDestroy()
{
    if (_gamePlay != nullptr)
        _gamePlay->Disable();
    FrameworkComponent::onDestroy();
}

void InputComponent::update(float)
{
    if (_inputAcions && platform::Engine::exists()) {
        auto& engine = platform::Engine::instance();
        // New presses are noted before the actions run and ended ones forgotten after. If finger 2
        // goes down on a button that then closes, its id is still listed when the release raises
        // OnShoot, which drops it; only then is the id erased.
        notePresses(false);
        _inputAcions->update(engine.input(), engine.time().unscaledTime);
        notePresses(true);
    }
}

// The camera is stored even when the map failed to load. Every Enable replaces it and every
// Disable clears it, whichever map is meant, so when switching maps disable the old one before
// enabling the new one.
void InputComponent::EnableGamePlayInput(platform::Camera* gameCamera)
{
    if (_gamePlay != nullptr)
        _gamePlay->Enable();
    _gameCamera = gameCamera;
}

void InputComponent::DisableGamePlayInput()
{
    if (_gamePlay != nullptr)
        _gamePlay->Disable();
    _gameCamera = nullptr;
}

void InputComponent::EnableSkillInput(platform::Camera* gameCamera)
{
    if (_skill != nullptr)
        _skill->Enable();
    _gameCamera = gameCamera;
}

void InputComponent::DisableSkillInput()
{
    if (_skill != nullptr)
        _skill->Disable();
    _gameCamera = nullptr;
}

void InputComponent::EnableMapSelectInput(platform::Camera* uiCamera)
{
    if (_mapSelect != nullptr)
        _mapSelect->Enable();
    _gameCamera = uiCamera;
}

void InputComponent::DisableMapSelectInput()
{
    if (_mapSelect != nullptr)
        _mapSelect->Disable();
    _gameCamera = nullptr;
}

// Assigning an empty list drops the do-nothing subscriber too, hence the Add after each one. The
// two click lists keep their subscribers.
void InputComponent::ClearMapCallbacks()
{
    // Keep only the do-nothing subscriber each list starts with.
    onMapSelectMove = {};
    onMapSelectMove.Add(nullptr, [](float) { noop(); });
    onStartHold = {};
    onStartHold.Add(nullptr, [] { noop(); });
    onEndHold = {};
    onEndHold.Add(nullptr, [] { noop(); });
}

bool InputComponent::GamePlayEnabled() const
{
    return _gamePlay != nullptr && _gamePlay->enabled();
}
bool InputComponent::SkillEnabled() const
{
    return _skill != nullptr && _skill->enabled();
}
bool InputComponent::MapSelectEnabled() const
{
    return _mapSelect != nullptr && _mapSelect->enabled();
}

bool InputComponent::overInterface(platform::Vec2 screenPos)
{
    return platform::UISystem::get().IsPointerOverUI(screenPos);
}

// With released false only touches that have just begun are handled; with released true, only
// those that ended or were cancelled.
void InputComponent::notePresses(bool released)
{
    for (const platform::Touch& t : platform::Engine::instance().input().touches()) {
        const bool ends = t.phase == platform::TouchPhase::Ended || t.phase == platform::TouchPhase::Canceled;
        if (released ? !ends : t.phase != platform::TouchPhase::Began)
            continue;
        // Erasing on a new press as well keeps an id from being listed twice, and clears one left
        // by an earlier touch with the same finger id.
        std::erase(_interfacePresses, t.fingerId);
        if (!released && overInterface(t.position))
            _interfacePresses.push_back(t.fingerId);
    }
}

bool InputComponent::pressTakenByInterface(int pointerId) const
{
    return std::find(_interfacePresses.begin(), _interfacePresses.end(), pointerId) !=
           _interfacePresses.end();
}

void InputComponent::OnShoot(const InputActionContext& context)
{
    // The camera is needed to cast the ray, so no shot is raised while none is set.
    if (context.phase != InputActionPhase::Performed || _gameCamera == nullptr)
        return;
    // The position of the pointer that made the gesture: a desktop has a mouse and no touchscreen.
    platform::Vec2 pos = context.pointerPosition;
    // The first test covers where the pointer is now, the second where its press began.
    if (overInterface(pos) || pressTakenByInterface(context.pointerId))
        return;
    platform::Ray ray = _gameCamera->screenPointToRay(pos);
    auto hit = platform::Engine::instance().physics().rayIntersection(ray.origin, ray.direction,
                                                                      kShootRayLength, {}, true);
    // Empty space and balls both count as a shot, and subscribers get the screen position, not the
    // point that was hit. A hit with a tag not named in this method raises nothing.
    if (!hit || hit.tag == ColliderTag::BallCollider) {
        onShoot.Invoke(pos);
        return;
    }
    if (hit.tag == ColliderTag::ShooterCollider) {
        onChangeBullet.Invoke();
        return;
    }
    if (hit.tag == ColliderTag::ShooterSeatCollider) {
        // Climbs at most two parents from the collider and stops early at a root: a collider two
        // levels down gives its grandparent, a parentless one gives itself. The position sent is
        // in world space, unlike that of onShoot.
        platform::GameObject* seat = hit.gameObject;
        if (seat != nullptr && seat->parent() != nullptr)
            seat = seat->parent();
        if (seat != nullptr && seat->parent() != nullptr)
            seat = seat->parent();
        if (seat != nullptr) {
            platform::Vec3 p = seat->transform().position();
            onChangeSeat.Invoke({p.x, p.y});
        }
    }
}

void InputComponent::OnRotate(const InputActionContext& context)
{
    if (context.phase != InputActionPhase::Performed)
        return;
    // The action's vector is used as a screen position here, both for the interface test and as
    // the value sent.
    if (!overInterface(context.vector))
        onShootRotate.Invoke(context.vector);
}

void InputComponent::OnSelectColor(const InputActionContext& context)
{
    if (context.phase != InputActionPhase::Performed || _gameCamera == nullptr)
        return;
    if (!overInterface(context.pointerPosition) && !pressTakenByInterface(context.pointerId))
        onSkillClick.Invoke(context.pointerPosition);
}

void InputComponent::OnDrag(const InputActionContext& context)
{
    if (context.phase != InputActionPhase::Performed)
        return;
    // Subscribers get the drag's axis value; the pointer position serves only for the interface
    // test, and no camera is needed.
    if (!overInterface(context.pointerPosition))
        onMapSelectMove.Invoke(context.axis);
}

void InputComponent::OnClick(const InputActionContext&) {}

void InputComponent::OnHold(const InputActionContext& context)
{
    // Performed is ignored, so a hold is reported by its start and its cancellation alone.
    if (context.phase == InputActionPhase::Started)
        onStartHold.Invoke();
    else if (context.phase == InputActionPhase::Canceled)
        onEndHold.Invoke();
}
