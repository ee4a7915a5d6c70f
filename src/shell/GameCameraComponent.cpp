/*
 * Drives the cameras of a level: sizes for the zoomed-out and focused views come from the screen's
 * aspect, and the game camera can widen further for a board. InitGameCamera must run first, since
 * it stores the cameras and the background offsets; then FitBoard, InitCamera and StartFocus
 * prepare a level, and update eases the zoom frame by frame. The two background cameras keep their
 * offset from the game camera, also while it shakes.
 */
#include "shell/GameCameraComponent.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/tween/Tween.h"

#include <cmath>

using platform::Vec3;

GameCameraComponent::GameCameraComponent()
{
    wantsUpdate_ = true;
}

void GameCameraComponent::InitGameCamera(platform::Camera* gameCamera, platform::Camera* menuCamera,
                                         platform::Camera* gamebgCamera, platform::Camera* gametopbgCamera,
                                         platform::Camera* floatCharCamera)
{
    _gameCamera = gameCamera;
    _menuCamera = menuCamera;
    _gameBgCamera = gamebgCamera;
    _gameTopBgCamera = gametopbgCamera;
    _floatCharCamera = floatCharCamera;
    _inShaking = false;
    _activeShakes = 0;
    platform::Vec2 screen = platform::Engine::instance().backend().screenSize();
    FitScreen(screen.x, screen.y);
    // The offset is game minus background, so followGameCamera subtracts it: with the game camera
    // at x 0 and the background at 100 it is -100, and a move to 2 puts the background at 102.
    if (_gameCamera != nullptr && _gameBgCamera != nullptr)
        _bgCameraOffset = _gameCamera->transform().position() - _gameBgCamera->transform().position();
    if (_gameCamera != nullptr && _gameTopBgCamera != nullptr)
        _topbgCameraOffset = _gameCamera->transform().position() - _gameTopBgCamera->transform().position();
}

void GameCameraComponent::FitScreen(float screenWidth, float screenHeight)
{
    _safeArea = BoardSafeArea(screenWidth, screenHeight);
    // Height the screen would have at a width of 1080. At 1920 the short-screen sizes apply
    // (background 15, game 10), at 2420 the large ones (16 and 12); other heights follow the same
    // straight line, unclamped.
    float h = 1080.0f / screenWidth * screenHeight;
    IsLargeScreen = h >= 2000;
    float d = h - 1920;
    _normalBgSize = _bgGameSize_shortScreen + d * (_bgGameSize_largeScreen - _bgGameSize_shortScreen) / 500;
    _maxBgSize = d * -0.5999999f / 500 + 4.5f + _normalBgSize;
    _normalGameSize =
        _normalGameSize_shortScreen + d * (_normalGameSize_largeScreen - _normalGameSize_shortScreen) / 500;
    _maxGameSize = _normalGameSize + 3;
    _screenGameSize = _normalGameSize;
    _boardView = BoardView{_normalGameSize, {}};
}

void GameCameraComponent::FitBoard(const BoardBounds& board)
{
    // Starts from the screen's own size, not the last fitted one, so fitting one board after
    // another does not build up.
    _boardView = _safeArea.Fit(_screenGameSize, board);
    _normalGameSize = _boardView.Size;
    _maxGameSize = _normalGameSize + 3;
}

void GameCameraComponent::InitCamera()
{
    if (_gameBgCamera != nullptr)
        _gameBgCamera->setFieldOfView(_maxBgSize);
    if (_gameTopBgCamera != nullptr)
        _gameTopBgCamera->setFieldOfView(_maxBgSize);
    if (_gameCamera != nullptr) {
        _gameCamera->setOrthographicSize(_maxGameSize);
        const Vec3 at = _gameCamera->transform().position();
        // Only x and y move to the board's middle; z keeps the camera's depth.
        _gameCamera->transform().setPosition({_boardView.Centre.x, _boardView.Centre.y, at.z});
        followGameCamera();
    }
    if (_floatCharCamera != nullptr)
        _floatCharCamera->setOrthographicSize(_normalGameSize);
}

void GameCameraComponent::StartFocus()
{
    _inStartFocus = true;
}

bool GameCameraComponent::FocusStep(float dt)
{
    if (!_inStartFocus)
        return false;
    // A missing camera counts as already in place, so it cannot keep the focus running.
    float bg = _gameBgCamera != nullptr ? _gameBgCamera->fieldOfView() : _normalBgSize;
    float game = _gameCamera != nullptr ? _gameCamera->orthographicSize() : _normalGameSize;
    if (std::fabs(bg - _normalBgSize) <= 0.05f && std::fabs(game - _normalGameSize) <= 0.05f) {
        _inStartFocus = false;
        return false;
    }
    // Each step covers a share of the remaining distance: at dt 0.1 a size of 13 heading for 10
    // becomes 12.4. The clamp stops a long frame from overshooting.
    float t = platform::clamp01(2 * dt);
    float newBg = platform::lerpf(bg, _normalBgSize, t);
    if (_gameBgCamera != nullptr)
        _gameBgCamera->setFieldOfView(newBg);
    if (_gameTopBgCamera != nullptr)
        _gameTopBgCamera->setFieldOfView(newBg);
    if (_gameCamera != nullptr)
        _gameCamera->setOrthographicSize(platform::lerpf(game, _normalGameSize, t));
    return true;
}

void GameCameraComponent::Shake(float duration, float strength)
{
    if (_gameCamera == nullptr)
        return;
    platform::GameObject& cam = _gameCamera->gameObject();
    // Only the first of overlapping shakes records home; a later one would record a displaced
    // position.
    if (_activeShakes == 0)
        _gameCameraHome = cam.transform().position();
    ++_activeShakes;
    _inShaking = true;
    platform::Engine::instance()
        .tweens()
        .shakePosition(cam, duration, strength, 10, 90, false, true)
        .onKill([this, ref = platform::ObjectRef{cam.id()}] {
            if (--_activeShakes > 0)
                return;
            // A shake that ends after InitGameCamera reset the count takes it to -1; this puts it
            // back to 0.
            _activeShakes = 0;
            _inShaking = false;
            // Release may have cleared the camera while the shake was running.
            if (_gameCamera != nullptr && ref.get(_gameCamera->gameObject().scene()) != nullptr)
                _gameCamera->transform().setPosition(_gameCameraHome);
            followGameCamera();
        });
}

void GameCameraComponent::followGameCamera()
{
    if (_gameCamera == nullptr)
        return;
    Vec3 pos = _gameCamera->transform().position();
    if (_gameBgCamera != nullptr)
        _gameBgCamera->transform().setPosition(pos - _bgCameraOffset);
    if (_gameTopBgCamera != nullptr)
        _gameTopBgCamera->transform().setPosition(pos - _topbgCameraOffset);
}

void GameCameraComponent::update(float dt)
{
    FocusStep(dt);
    if (_inShaking)
        followGameCamera();
}

Vec3 GameCameraComponent::GetScreePos(Vec3 worldPos) const
{
    if (_gameCamera == nullptr)
        return {};
    return _gameCamera->worldToScreenPoint(worldPos);
}

platform::RenderTexture* GameCameraComponent::GetMenuIslandTexture() const
{
    return _menuCamera != nullptr ? _menuCamera->targetTexture() : nullptr;
}
