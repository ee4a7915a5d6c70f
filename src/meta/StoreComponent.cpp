/*
 * Empty store operations: neither call loads a catalogue or a record.
 */
#include "meta/StoreComponent.h"

void StoreComponent::InitStoreData() {}

void StoreComponent::InitPurchaseData() {}
