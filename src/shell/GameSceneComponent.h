#pragma once
// Finds the scene roots and cameras of the main scene and switches between the menu world and the
// game world.
#include "platform/framework/FrameworkComponent.h"

namespace platform {
class Camera;
class GameObject;
} // namespace platform

class GameSceneComponent : public platform::FrameworkComponent
{
public:
    // True once the scene root and the game and menu cameras are found (retried every frame).
    bool InitGameScene();
    void ShowMenu();
    void ShowGame();

    platform::GameObject* InGameRoot() const { return _inGameRoot; }
    platform::GameObject* MenuRoot() const { return _menuRoot; }
    platform::GameObject* SceneRoot() const { return sceneRoot; }

private:
    platform::GameObject* _inGameRoot = nullptr;
    platform::GameObject* _menuRoot = nullptr;
    platform::GameObject* sceneRoot = nullptr;
    platform::Camera* gameCmaera = nullptr;
    platform::Camera* menuCamera = nullptr;
    platform::Camera* gamebgCamera = nullptr;
    platform::Camera* gametopbgCamera = nullptr;
    platform::Camera* _floatCharCamera = nullptr;
};
