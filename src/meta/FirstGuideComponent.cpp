/*
 * Start-up's guide hook, with an empty body that changes nothing.
 */
#include "meta/FirstGuideComponent.h"

void FirstGuideComponent::InitFirstGuide() {}
