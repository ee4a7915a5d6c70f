/*
 * Looks up the menu and game worlds by fixed object names under the scene root, passes their
 * cameras to the camera component and switches worlds by activating one root and deactivating the
 * other. The names and paths here must match the scene.
 */
#include "shell/GameSceneComponent.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "shell/GameCameraComponent.h"
#include "shell/GameEntry.h"

namespace {
// Gives null if the root, the object or its Camera component is missing, so callers need only one
// check.
platform::Camera* cameraAt(platform::GameObject* root, const char* path)
{
    platform::GameObject* obj = root != nullptr ? root->find(path) : nullptr;
    return obj != nullptr ? obj->getComponent<platform::Camera>() : nullptr;
}
} // namespace

bool GameSceneComponent::InitGameScene()
{
    if (sceneRoot != nullptr && gameCmaera != nullptr && menuCamera != nullptr)
        return true;
    sceneRoot = platform::Engine::instance().scene().find("SceneRoot");
    if (sceneRoot == nullptr)
        return false;
    _inGameRoot = sceneRoot->find("InGameObject");
    _menuRoot = sceneRoot->find("MenuObject");
    gameCmaera = cameraAt(_inGameRoot, "GameEnvironment/Main Camera");
    gamebgCamera = cameraAt(_inGameRoot, "GameEnvironment/BgCamera");
    gametopbgCamera = cameraAt(_inGameRoot, "GameEnvironment/BgTopCamera");
    // The floating characters share the top background camera. It is not among the cameras tested
    // below, so null may be passed on in both places.
    _floatCharCamera = gametopbgCamera;
    menuCamera = cameraAt(_menuRoot, "MapCamera");
    if (gameCmaera == nullptr || menuCamera == nullptr || gamebgCamera == nullptr)
        return false;
    GameEntry::GameCamera()->InitGameCamera(gameCmaera, menuCamera, gamebgCamera, gametopbgCamera,
                                            _floatCharCamera);
    return true;
}

void GameSceneComponent::ShowMenu()
{
    // The old world is switched off before the new one comes on, so the switch never has both
    // active. Roots not found yet are skipped.
    if (_inGameRoot != nullptr)
        _inGameRoot->setActive(false);
    if (_menuRoot != nullptr)
        _menuRoot->setActive(true);
}

void GameSceneComponent::ShowGame()
{
    if (_menuRoot != nullptr)
        _menuRoot->setActive(false);
    if (_inGameRoot != nullptr)
        _inGameRoot->setActive(true);
}
