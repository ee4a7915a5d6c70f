#pragma once
// What the entity tests that build their own framework object put back when they end: GameEntry's
// stand-ins, the framework loop, the registered components, the template logic and the entity kinds.
#include "app/ProcessState.h"
#include "support/GameEntryTestAccess.h"

inline void ResetEntityTestWorld()
{
    GameEntryTestAccess::Clear();
    ResetProcessState();
}
