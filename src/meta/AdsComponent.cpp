/*
 * Start-up's advert hook, with an empty body: calling it changes nothing.
 */
#include "meta/AdsComponent.h"

void AdsComponent::InitAds() {}
