/*
 * Registers the form logic classes and scene components under text names, so that the template
 * registry can find them by name. It has to run before anything looks those names up.
 */
#include "shell/GameRegistrations.h"

#include "platform/framework/TemplateRegistry.h"
#include "screens/GameFormProvisional.h"
#include "screens/LoadingForm.h"
#include "screens/LocalizationUguiText.h"
#include "screens/MenuForm.h"
#include "shell/GameMainSceneRoot.h"

void registerGameTypes()
{
    using platform::TemplateRegistry;
    TemplateRegistry::RegisterLogic<LoadingForm>("LoadingForm");
    TemplateRegistry::RegisterLogic<MenuForm>("MenuForm");
    TemplateRegistry::RegisterLogic<GameForm>("GameForm");
    // Components use a separate registration call from form logic.
    TemplateRegistry::RegisterComponent<GameMainSceneRoot>("GameMainSceneRoot");
    TemplateRegistry::RegisterComponent<LocalizationUguiText>("LocalizationUguiText");
}
