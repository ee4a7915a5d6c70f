#pragma once
// The shop catalogue and the purchase records.
// Provisional: carries the operations start-up calls; the behaviour comes with its own feature.
#include "platform/framework/FrameworkComponent.h"

class StoreComponent : public platform::FrameworkComponent
{
public:
    void InitStoreData();
    void InitPurchaseData();
};
