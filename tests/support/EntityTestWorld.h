#pragma once
// What the entity tests that build their own framework object put back when they end: GameEntry's
// stand-ins, the framework loop, the registered components, the template logic and the entity kinds.
#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/FrameworkLoop.h"
#include "platform/framework/TemplateRegistry.h"
#include "shell/EntityExtension.h"
#include "support/GameEntryTestAccess.h"

inline void ResetEntityTestWorld()
{
    GameEntryTestAccess::Clear();
    platform::FrameworkLoop::Clear();
    platform::ComponentRegistry::Shutdown();
    platform::TemplateRegistry::ResetToBuiltins();
    EntityExtension::Reset();
}
