/*
 * Puts static state back to its starting point one owner after another, from the game entry and
 * the framework to the game's own helpers and options.
 */
#include "app/ProcessState.h"

#include "app/AppOptions.h"
#include "levels/BallPathValues.h"
#include "levels/GameBallsGenerator.h"
#include "levels/SoundExtension.h"
#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/FrameworkLoop.h"
#include "platform/framework/ReferencePool.h"
#include "platform/framework/Template.h"
#include "platform/framework/TemplateRegistry.h"
#include "platform/services/Services.h"
#include "platform/ui/UISystem.h"
#include "play/ChainServices.h"
#include "shell/EntityExtension.h"
#include "shell/GameEntry.h"
#include "shell/PauseOwners.h"
#include "shell/StartupError.h"
#include "shell/TimerComponent.h"

void ResetProcessState()
{
    GameEntry::Reset();
    platform::ComponentRegistry::Shutdown();
    platform::FrameworkLoop::Clear();
    platform::ReferencePool::ClearAll();
    platform::UISystem::get().reset();
    platform::TemplateCache::Clear();
    platform::TemplateRegistry::ResetToBuiltins();
    TimerComponent::Dispose();
    SoundExtension::Reset();
    EntityExtension::Reset();
    PauseOwners::Reset();
    platform::Services::Reset();
    BallPathValues::Reset();
    // Null pointers drop the sources given to the generator by the last run.
    GameBallsGenerator::SetRandomSources(nullptr, nullptr);
    ChainServices::Set(nullptr);
    // Handler and error both go, so the next run inherits neither a callback nor a message.
    setStartupErrorHandler(nullptr);
    clearStartupError();
    // Assigning a fresh object resets all fields, including ones added later.
    appOptions() = AppOptions{};
}
