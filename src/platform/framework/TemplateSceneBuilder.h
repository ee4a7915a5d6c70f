#pragma once
// Builds scene assets ("Assets/GameMain/Scenes/Main.json", a template like any other) into the scene
// graph for the scene module: the tree goes in at the top level of the scene.
#include <string>

namespace platform {

class Scene;
class SceneComponent;

// Reads the asset through the resource module (the scene module already serves the request on a
// later frame) and builds it; false with the reason in `error`.
bool BuildSceneFromTemplate(Scene& scene, const std::string& sceneAssetName, std::string& error);
// Installs BuildSceneFromTemplate as the scene module's builder, for the scene the module lives in.
void InstallTemplateSceneBuilder(SceneComponent& sceneModule);

} // namespace platform
