/*
 * Resolves the configured background paths in a deferred step of the template build and registers
 * the objects with the area component, if there is one.
 */
#include "levels/GameMainSceneRoot.h"

#include "levels/AreaComponent.h"
#include "platform/engine/Log.h"
#include "platform/framework/Template.h"
#include "shell/GameEntry.h"

void GameMainSceneRoot::LoadProps(const platform::TemplateProps& props,
                                  platform::TemplateBuildContext& context)
{
    auto paths = props.getStringArray("gameBgs");
    context.defer([this, paths] {
        for (const auto& path : paths) {
            platform::GameObject* bg = gameObject().find(path);
            if (bg == nullptr)
                platform::logLine("scene: no background object '" + path + "'");
            // A missing background is stored as null so that later entries keep their area's
            // index.
            _gameBgs.push_back(bg);
        }
        if (GameEntry::Area() != nullptr)
            GameEntry::Area()->RegistAreaBg(_gameBgs);
    });
}
