#pragma once
// Coins, boosters, time-limited items and lives in the player record.
// Provisional: carries the operations start-up calls; the behaviour comes with its own feature.
#include "platform/framework/FrameworkComponent.h"

class ItemsComponent : public platform::FrameworkComponent
{
public:
    void InitItems();
};
