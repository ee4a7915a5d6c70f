/*
 * Start-up's items hook, with an empty body that changes no counts.
 */
#include "meta/ItemsComponent.h"

void ItemsComponent::InitItems() {}
