/*
 * Start-up's purchase hook, with an empty body that contacts no service.
 */
#include "meta/InAppPurchaseComponent.h"

void InAppPurchaseComponent::InitPurchase() {}
