#pragma once
// The game's cameras: fitted to the screen's aspect, focused (zoomed in) at the start of a level,
// shaken for explosions, and used to turn world positions into screen positions.
#include "platform/engine/Math.h"
#include "platform/framework/FrameworkComponent.h"
#include "shell/BoardSafeArea.h"

namespace platform {
class Camera;
class RenderTexture;
} // namespace platform

class GameCameraComponent : public platform::FrameworkComponent
{
public:
    GameCameraComponent();

    bool IsLargeScreen = false;

    void InitGameCamera(platform::Camera* gameCamera, platform::Camera* menuCamera,
                        platform::Camera* gamebgCamera, platform::Camera* gametopbgCamera,
                        platform::Camera* floatCharCamera);
    // The fit for an explicit screen size in pixels (InitGameCamera uses the engine's screen).
    void FitScreen(float screenWidth, float screenHeight);
    // Fits a level's board between the in-game screen's bars (see BoardSafeArea): the game size
    // after the focus grows when the board needs it, and the camera moves to the board's middle.
    // Takes effect at the next InitCamera.
    void FitBoard(const BoardBounds& board);
    const BoardView& BoardViewFitted() const { return _boardView; }
    void InitCamera();
    void StartFocus();
    bool CheckFinishFocus() const { return !_inStartFocus; }
    void Shake(float duration, float strength);
    platform::Vec3 GetScreePos(platform::Vec3 worldPos) const;

    platform::Camera* GameCamera() const { return _gameCamera; }
    platform::Camera* MenuCamera() const { return _menuCamera; }
    platform::RenderTexture* GetMenuIslandTexture() const;
    void Release() { _gameCamera = nullptr; }

    float MaxBgSize() const { return _maxBgSize; }
    float NormalBgSize() const { return _normalBgSize; }
    float MaxGameSize() const { return _maxGameSize; }
    float NormalGameSize() const { return _normalGameSize; }
    bool InShaking() const { return _inShaking; }

    // One step of the focus; returns true while it goes on.
    bool FocusStep(float dt);
    void update(float dt) override;

private:
    void followGameCamera();

    platform::Camera* _gameCamera = nullptr;
    platform::Camera* _gameBgCamera = nullptr;
    platform::Camera* _gameTopBgCamera = nullptr;
    platform::Camera* _floatCharCamera = nullptr;
    platform::Camera* _menuCamera = nullptr;
    float _maxBgSize = 19.9f;
    float _normalBgSize = 16;
    float _maxGameSize = 15;
    float _normalGameSize = 12;
    float _normalGameSize_largeScreen = 12;
    float _normalGameSize_shortScreen = 10;
    float _bgGameSize_largeScreen = 16;
    float _bgGameSize_shortScreen = 15;
    bool _inStartFocus = false;
    bool _inShaking = false;
    platform::Vec3 _bgCameraOffset{};
    platform::Vec3 _topbgCameraOffset{};
    // Overlapping shakes each start from wherever the camera is; the camera returns home when the
    // last one ends.
    int _activeShakes = 0;
    platform::Vec3 _gameCameraHome{};
    BoardSafeArea _safeArea{1080, 1920}; // the screen's, for FitBoard
    float _screenGameSize = 10;
    BoardView _boardView{};
};
