#pragma once
// Turns the player's touches into game gestures: a shot, a bullet swap or a seat change (by the tag
// of the collider under the touch), aiming, picking a ball for a booster, and dragging the map.
#include "platform/engine/Math.h"
#include "platform/framework/FrameworkComponent.h"
#include "shell/CallbackList.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Camera;
class InputActionAsset;
class InputActionMap;
struct InputActionContext;
} // namespace platform

class InputComponent : public platform::FrameworkComponent
{
public:
    static inline const std::string ActionMapAsset = "Assets/GameMain/Configs/InputAcions.json";
    // How far a shot's ray reaches, in world units.
    static constexpr float kShootRayLength = 50;

    InputComponent();
    ~InputComponent() override;

    CallbackList<platform::Vec2> onShoot;
    CallbackList<> onChangeBullet;
    CallbackList<platform::Vec2> onShootRotate;
    CallbackList<platform::Vec2> onSkillClick;
    CallbackList<platform::Vec2> onChangeSeat;
    CallbackList<float> onMapSelectMove;
    CallbackList<int> onMapSelectClick;
    CallbackList<int> onAreaSelectClick;
    CallbackList<> onStartHold;
    CallbackList<> onEndHold;

    void EnableGamePlayInput(platform::Camera* gameCamera);
    void DisableGamePlayInput();
    void EnableSkillInput(platform::Camera* gameCamera);
    void DisableSkillInput();
    void EnableMapSelectInput(platform::Camera* uiCamera);
    void DisableMapSelectInput();
    // Drops the map's drag and hold subscribers (the menu does this when it is left).
    void ClearMapCallbacks();

    bool GamePlayEnabled() const;
    bool SkillEnabled() const;
    bool MapSelectEnabled() const;
    platform::Camera* RayCamera() const { return _gameCamera; }

    // The gestures, as the action map reports them (tests call these with synthetic contexts).
    void OnShoot(const platform::InputActionContext& context);
    void OnRotate(const platform::InputActionContext& context);
    void OnSelectColor(const platform::InputActionContext& context);
    void OnDrag(const platform::InputActionContext& context);
    void OnClick(const platform::InputActionContext& context);
    void OnHold(const platform::InputActionContext& context);

    void awake() override;
    void onDestroy() override;
    void update(float dt) override;

private:
    bool loadActionMap();
    static bool overInterface(platform::Vec2 screenPos);
    // A press that began on the interface is the interface's to its release, even when what it
    // pressed closes first (a guide closed by a tap hands the game nothing more).
    void notePresses(bool released);
    bool pressTakenByInterface(int pointerId) const;

    std::unique_ptr<platform::InputActionAsset> _inputAcions;
    platform::InputActionMap* _gamePlay = nullptr;
    platform::InputActionMap* _skill = nullptr;
    platform::InputActionMap* _mapSelect = nullptr;
    platform::Camera* _gameCamera = nullptr;
    std::vector<int> _interfacePresses; // pointer ids
};
