/*
 * Instantiates a scene asset's template with a null parent. The parsed template comes from
 * TemplateCache, or on a miss from text that the resource module reads at once, which GetOrParse
 * then parses. `error` is cleared first, so a caller may reuse its string.
 */
#include "platform/framework/TemplateSceneBuilder.h"

#include "platform/engine/Scene.h"
#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/SceneComponent.h"
#include "platform/framework/Template.h"

namespace platform {

bool BuildSceneFromTemplate(Scene& scene, const std::string& sceneAssetName, std::string& error)
{
    error.clear();
    auto tpl = TemplateCache::Get(sceneAssetName);
    if (!tpl) {
        ResourceComponent* res = ComponentRegistry::Get<ResourceComponent>();
        if (res == nullptr) {
            error = sceneAssetName + ": there is no resource module";
            return false;
        }
        std::string text;
        if (!res->ReadText(sceneAssetName, text, &error)) {
            if (error.empty())
                error = sceneAssetName + ": cannot read";
            return false;
        }
        tpl = TemplateCache::GetOrParse(sceneAssetName, text, error);
        if (!tpl)
            return false;
    }
    return tpl->Instantiate(scene, nullptr, error) != nullptr;
}

void InstallTemplateSceneBuilder(SceneComponent& sceneModule)
{
    // The builder keeps a raw pointer to this scene, so the scene module must not call it once the
    // scene is gone.
    Scene* scene = &sceneModule.gameObject().scene();
    sceneModule.setSceneBuilder([scene](const std::string& name, std::string& error) {
        return BuildSceneFromTemplate(*scene, name, error);
    });
}

} // namespace platform
