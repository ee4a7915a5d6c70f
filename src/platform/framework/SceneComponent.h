#pragma once
// Scene loading. A scene asset ("Assets/GameMain/Scenes/Main.json") is built into the scene graph
// by the builder the template loader installs; a request is served on a later frame (one per frame,
// highest priority first) and reported with LoadSceneSuccessEventArgs or LoadSceneFailureEventArgs.
#include "platform/framework/FrameworkComponent.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class SceneComponent final : public FrameworkComponent
{
public:
    // Builds the scene of an asset; false with the reason in `error`.
    using SceneBuilder = std::function<bool(const std::string& sceneAssetName, std::string& error)>;

    void awake() override;
    void onDestroy() override;
    void Shutdown() override;

    void setSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }

    // A scene being loaded or already loaded is refused (failure event).
    void LoadScene(const std::string& sceneAssetName, int priority = 0, void* userData = nullptr);
    void LoadScene(const std::string& sceneAssetName, void* userData)
    {
        LoadScene(sceneAssetName, 0, userData);
    }
    bool SceneIsLoaded(const std::string& sceneAssetName) const;
    bool SceneIsLoading(const std::string& sceneAssetName) const;
    const std::vector<std::string>& GetLoadedSceneAssetNames() const { return loaded_; }
    // Forgets that a scene is loaded (its objects belong to the scene graph and are not touched).
    bool ForgetScene(const std::string& sceneAssetName);

    void Update(float elapseSeconds, float realElapseSeconds);

private:
    struct Request
    {
        std::string name;
        int priority = 0;
        void* userData = nullptr;
        int serial = 0;
        double requestedAt = 0;
    };
    SceneBuilder builder_;
    std::vector<Request> incoming_, pending_;
    std::vector<std::string> loaded_;
    int nextSerial_ = 1;
    double clock_ = 0;
};

} // namespace platform
