#pragma once
// The platform's in-app purchase service.
// Provisional: carries the operations start-up calls; the behaviour comes with its own feature.
#include "platform/framework/FrameworkComponent.h"

class InAppPurchaseComponent : public platform::FrameworkComponent
{
public:
    void InitPurchase();
};
