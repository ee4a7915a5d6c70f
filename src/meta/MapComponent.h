#pragma once
// The menu's island map: the menu camera looks at a column of islands, one per area, renders them
// into the texture the home page shows, and is dragged up and down by the player; released, it
// snaps to the nearest island and eases there. Each island has its own background colours.
#include "meta/MenuMap.h"
#include "meta/MenuMapItem.h"
#include "platform/engine/Math.h"
#include "platform/framework/FrameworkComponent.h"

#include <string>
#include <vector>

namespace platform {
class Camera;
}

class MapComponent : public platform::FrameworkComponent
{
public:
    MapComponent();

    // The stops of the islands, one per area (start-up, after the areas).
    void InitMap();
    // Takes the scene's map ("SceneRoot/MenuObject/Map") and its settings; colours or islands fewer
    // than the areas are a start-up error.
    void InitMenuMap();
    // Shows each island's state for the current area (each time the menu opens).
    void InitAreaState();
    // Takes the menu camera onto the current area's island and switches the map's input on.
    void StartMapMove();
    void EndMapMove();
    // The map's input alone, the camera left as it is.
    void EnableMapMove();
    void DisableMapMove();
    // Moves to the island with index targetArea (area Id - 1).
    void SetMoveToArea(int targetArea);
    void PlayAnimation(const std::string& aniName);
    void SetCurAreaState(MenuMapItemState itemState);
    platform::Color GetStayAreaTopColor() const;
    platform::Color GetStayAreaBottomColor() const;

    // The map-select input's notifications.
    void OnMapMove(float delta);
    void OnStartHold();
    void OnEndHold();

    void lateUpdate(float dt) override;

    // State, for the home page and tests.
    int CurStayArea() const { return _curStayArea; }
    float CameraY() const { return _cameraY; }
    float CameraYMin() const { return _cameraYMin; }
    float CameraYMax() const { return _cameraYMax; }
    float AreaDistance() const { return _areaDistance; }
    float MoveSpeed() const { return _moveSpeed; }
    const std::vector<float>& CameraStayY() const { return _cameraStayY; }
    bool InHolding() const { return _inHolding; }
    bool MapMoveEnabled() const { return _curCamera != nullptr && _moveEnabled; }
    platform::Camera* CurCamera() const { return _curCamera; }
    MenuMap* GetMenuMap() const { return _menuMap; }
    // Settings as a scene gives them (tests; InitMenuMap takes the scene's).
    void ApplySettings(const MapSettings& settings);

private:
    void refreshCameraStayPos();
    void setTarget();
    int curAreaIndex() const;

    float _cameraYMin = 1;
    float _cameraYMax = 51;
    float _moveSpeed = 1;
    float _areaDistance = 10;
    std::vector<platform::Color> _topColors;
    std::vector<platform::Color> _bottomColors;
    std::vector<float> _cameraStayY;
    int _curStayArea = 0;
    platform::Camera* _curCamera = nullptr;
    float _cameraX = 0, _cameraY = 0, _cameraZ = 0;
    platform::Vec3 _cameraTargerPos{};
    bool _inHolding = false;
    bool _moveEnabled = false;
    MenuMap* _menuMap = nullptr;
};
