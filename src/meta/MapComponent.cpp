/*
 * Turns the list of areas into camera heights and moves the menu camera between them. InitMenuMap
 * finds the scene's map and passes its settings through ApplySettings, which recomputes the stops;
 * StartMapMove then needs those stops to place the camera. Input handlers, SetMoveToArea and the
 * snap change only _cameraY and the target built from it, and lateUpdate moves the real camera
 * towards that target each frame. _curCamera ties it together: while it is null, lateUpdate does
 * nothing and EnableMapMove refuses to subscribe.
 */
#include "meta/MapComponent.h"

#include "levels/AreaComponent.h"
#include "levels/DRArea.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/Scene.h"
#include "platform/framework/EventComponent.h"
#include "shell/GameCameraComponent.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/InputComponent.h"
#include "shell/SpriteAtlasComponent.h"
#include "shell/StartupError.h"

#include <algorithm>
#include <cmath>

MapComponent::MapComponent()
{
    wantsLateUpdate_ = true;
}

// Stop i lies at _cameraYMin + _areaDistance * i. With the defaults 1 and 10, three areas give
// stops 1, 11 and 21 and a _cameraYMax of 21. Without areas the list stays empty and the maximum
// falls back to the minimum, which leaves a drag no room.
void MapComponent::InitMap()
{
    const AreaComponent* areas = GameEntry::Area();
    const int count = areas != nullptr ? areas->GetMapCount() : 0;
    if (areas != nullptr) {
        const std::string fault = areas->CheckAreas();
        if (!fault.empty())
            reportStartupError("island map: " + fault);
    }
    _cameraStayY.clear();
    for (int i = 0; i < count; ++i)
        _cameraStayY.push_back(_cameraYMin + _areaDistance * static_cast<float>(i));
    // The highest stop is the last island's, however many there are.
    _cameraYMax = _cameraStayY.empty() ? _cameraYMin : _cameraStayY.back();
}

void MapComponent::ApplySettings(const MapSettings& settings)
{
    _cameraYMin = settings.CameraYMin;
    _moveSpeed = settings.MoveSpeed;
    _areaDistance = settings.AreaDistance;
    _topColors = settings.TopColors;
    _bottomColors = settings.BottomColors;
    // Comes last because the stops are computed from the minimum and spacing assigned above.
    InitMap();
}

void MapComponent::InitMenuMap()
{
    // Cleared before the search, so a failed lookup leaves no pointer to an earlier map; the
    // settings and stops already held stay as they were.
    _menuMap = nullptr;
    platform::GameObject* go = platform::Engine::exists()
                                   ? platform::Engine::instance().scene().find("SceneRoot/MenuObject/Map")
                                   : nullptr;
    if (go != nullptr)
        _menuMap = go->getComponent<MenuMap>();
    if (_menuMap == nullptr) {
        platform::logLine("Can't find MenuMap.");
        return;
    }
    ApplySettings(_menuMap->Settings());
    const int areas = GameEntry::Area() != nullptr ? GameEntry::Area()->GetMapCount() : 0;
    // Compares one per-area list with the number of areas. Five areas and three islands report
    // "area 4 has none", since have + 1 is the first area left over; a list longer than the areas
    // passes.
    auto need = [areas](const char* what, std::size_t have) {
        if (static_cast<int>(have) < areas)
            reportStartupError("island map: " + std::to_string(areas) + " areas but " + std::to_string(have) +
                               " " + what + " (area " + std::to_string(have + 1) + " has none)");
    };
    need("islands", static_cast<std::size_t>(_menuMap->ItemCount()));
    need("top colours", _topColors.size());
    need("bottom colours", _bottomColors.size());
}

// Area ids count from 1 while stops, islands and colours count from 0, hence the subtraction. With
// no area component or no current area the answer is 0, the first island.
int MapComponent::curAreaIndex() const
{
    const AreaComponent* areas = GameEntry::Area();
    const DRArea* area = areas != nullptr ? areas->GetCurArea() : nullptr;
    return area != nullptr ? area->Id() - 1 : 0;
}

void MapComponent::InitAreaState()
{
    // MenuMap::Init expects the one-based area number, so the index is raised by one again.
    if (_menuMap != nullptr)
        _menuMap->Init(curAreaIndex() + 1, _areaDistance);
}

void MapComponent::StartMapMove()
{
    platform::Camera* camera =
        GameEntry::GameCamera() != nullptr ? GameEntry::GameCamera()->MenuCamera() : nullptr;
    if (camera == nullptr)
        return;
    // A camera that already has a target keeps it. Otherwise the texture held by the atlas is
    // reused, and one is created only when the atlas has none, so later openings share it.
    if (camera->targetTexture() == nullptr) {
        SpriteAtlasComponent* atlas = GameEntry::SpriteAtlas();
        platform::RenderTexture* texture = atlas != nullptr ? atlas->GetMapRenderTexture() : nullptr;
        if (texture == nullptr && atlas != nullptr && platform::Engine::exists()) {
            // One texture the size of the screen, made the first time the map is shown.
            platform::Engine& engine = platform::Engine::instance();
            const platform::Vec2 screen = engine.backend().screenSize();
            texture = engine.render().createRenderTexture(static_cast<int>(std::lround(screen.x)),
                                                          static_cast<int>(std::lround(screen.y)));
            atlas->SetMapRenderTexture(texture);
        }
        camera->setTargetTexture(texture);
    }
    _curCamera = camera;
    // The inner max keeps the upper bound at 0 when there are no stops, because std::clamp needs
    // its low bound not to exceed the high one. An area index past the last stop settles on the
    // last island. No area change event is fired here.
    _curStayArea = std::clamp(curAreaIndex(), 0, std::max(0, static_cast<int>(_cameraStayY.size()) - 1));
    const platform::Vec3 pos = camera->transform().position();
    // The camera's own x and z are kept for every later target; only the height comes from the
    // stops, or from the camera itself when there are none.
    _cameraX = pos.x;
    _cameraZ = pos.z;
    _cameraY = _cameraStayY.empty() ? pos.y : _cameraStayY[static_cast<std::size_t>(_curStayArea)];
    setTarget();
    // Placed directly on the target, so the map opens on the island instead of easing there from
    // wherever the camera was.
    camera->transform().setPosition(_cameraTargerPos);
    _inHolding = false;
    // Must follow the assignment of _curCamera, without which EnableMapMove returns before
    // subscribing.
    EnableMapMove();
}

void MapComponent::EndMapMove()
{
    // Goes first, so that a drag still in progress is settled, with its area change event if one
    // is due, before the camera is released.
    DisableMapMove();
    _curCamera = nullptr;
}

void MapComponent::EnableMapMove()
{
    InputComponent* input = GameEntry::Input();
    if (input == nullptr || _curCamera == nullptr)
        return;
    _moveEnabled = true;
    input->EnableMapSelectInput(_curCamera);
    input->onMapSelectMove.Add(this, &MapComponent::OnMapMove);
    input->onStartHold.Add(this, &MapComponent::OnStartHold);
    input->onEndHold.Add(this, &MapComponent::OnEndHold);
}

// Leaves _curCamera set, so lateUpdate goes on easing to the last target while input is off.
void MapComponent::DisableMapMove()
{
    _moveEnabled = false;
    if (InputComponent* input = GameEntry::Input()) {
        input->DisableMapSelectInput();
        input->onMapSelectMove.Remove(this, &MapComponent::OnMapMove);
        input->onStartHold.Remove(this, &MapComponent::OnStartHold);
        input->onEndHold.Remove(this, &MapComponent::OnEndHold);
    }
    // A finger that was down lets go here: the camera does not stay between two islands.
    if (_inHolding) {
        _inHolding = false;
        refreshCameraStayPos();
    }
}

void MapComponent::OnMapMove(float delta)
{
    if (!_inHolding || !_moveEnabled)
        return;
    const float dt = platform::Engine::exists() ? platform::Engine::instance().time().deltaTime : 1.0f / 60;
    // A positive delta lowers the camera. With a speed of 1, a delta of 60 and a frame of 1/60 s,
    // the height drops by 1. The max keeps the clamp's bounds in order should _cameraYMax be below
    // _cameraYMin.
    _cameraY =
        std::clamp(_cameraY - _moveSpeed * delta * dt, _cameraYMin, std::max(_cameraYMin, _cameraYMax));
    setTarget();
}

void MapComponent::OnStartHold()
{
    if (_moveEnabled)
        _inHolding = true;
}

void MapComponent::OnEndHold()
{
    if (!_inHolding)
        return;
    _inHolding = false;
    refreshCameraStayPos();
}

// An index without a stop is ignored. Otherwise the height is set exactly on the stop, and
// refreshCameraStayPos then finds it at distance 0, which updates _curStayArea and fires the event
// as a released drag would.
void MapComponent::SetMoveToArea(int targetArea)
{
    if (targetArea < 0 || targetArea >= static_cast<int>(_cameraStayY.size()))
        return;
    _cameraY = _cameraStayY[static_cast<std::size_t>(targetArea)];
    setTarget();
    refreshCameraStayPos();
}

// Snaps to the stop within half a spacing. With stops 1, 11 and 21, a height of 14 is 3 away from
// 11 and becomes 11. At the exact middle, 6, the lower stop wins: it is tested first and moves the
// height to 1, which is then 10 away from the next stop.
void MapComponent::refreshCameraStayPos()
{
    const float half = _areaDistance * 0.5f;
    for (std::size_t i = 0; i < _cameraStayY.size(); ++i) {
        if (std::fabs(_cameraY - _cameraStayY[i]) > half)
            continue;
        _cameraY = _cameraStayY[i];
        setTarget();
        // The event goes out only when the island differs from the last one, so letting go near
        // the same island stays silent. The index is stored first, so that a handler asking for
        // the stay area's colours gets the new island's.
        if (static_cast<int>(i) != _curStayArea) {
            _curStayArea = static_cast<int>(i);
            if (auto* events = GameEntry::Event())
                events->Fire(this, MenuAreaChangeEventArgs::Create());
        }
    }
}

void MapComponent::setTarget()
{
    _cameraTargerPos = {_cameraX, _cameraY, _cameraZ};
}

void MapComponent::lateUpdate(float dt)
{
    if (_curCamera == nullptr)
        return;
    platform::Transform& t = _curCamera->transform();
    const platform::Vec3 pos = t.position();
    // Covers a share of the remaining way each frame: a sixth at 1/60 s, all of it once dt reaches
    // 0.1 s. The clamp keeps a long frame from overshooting the target.
    t.setPosition(pos + (_cameraTargerPos - pos) * platform::clamp01(dt * 10));
}

// Addresses the island of the player's current area, not the one the camera rests on; without a
// map or such an island nothing happens. SetCurAreaState picks its island the same way.
void MapComponent::PlayAnimation(const std::string& aniName)
{
    if (MenuMapItem* item = _menuMap != nullptr ? _menuMap->Item(curAreaIndex()) : nullptr)
        item->PlayAnimation(aniName);
}

void MapComponent::SetCurAreaState(MenuMapItemState itemState)
{
    if (MenuMapItem* item = _menuMap != nullptr ? _menuMap->Item(curAreaIndex()) : nullptr)
        item->SetState(itemState);
}

// White stands in when the resting island has no colour in the list, and the bottom colour follows
// the same rule.
platform::Color MapComponent::GetStayAreaTopColor() const
{
    return _curStayArea >= 0 && _curStayArea < static_cast<int>(_topColors.size())
               ? _topColors[static_cast<std::size_t>(_curStayArea)]
               : platform::Color::white();
}

platform::Color MapComponent::GetStayAreaBottomColor() const
{
    return _curStayArea >= 0 && _curStayArea < static_cast<int>(_bottomColors.size())
               ? _bottomColors[static_cast<std::size_t>(_curStayArea)]
               : platform::Color::white();
}
