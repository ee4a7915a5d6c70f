#pragma once
// The revive offer shown when a ball reaches the hole: revive for coins (the price grows with each
// revive of the level play, and some revives bring a bonus item), revive after an advert (the first
// revive only, once per level play), or give up (the chain runs into the hole and the defeat screen
// follows). Only the first accepted choice counts: a second tap, or an advert that finishes after
// the coins were paid, charges and grants nothing.
#include "platform/framework/EventSubscriptions.h"
#include "screens/GameResultForm.h"

namespace platform {
class UIImage;
}

class DRResurrection;

class GameResurrectionForm final : public GameResultForm
{
public:
    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;

    // Revive for coins; with too few coins the shop opens instead and nothing is taken.
    void Resurrection();
    // Declines the revive.
    void CloseForm();
    void OpenStore();

    int Price() const { return _price; }
    bool CanPurchase() const { return _canPurchase; }
    bool AdvertOffered() const;
    bool BonusShown() const;

private:
    std::function<void()> choiceFor(const std::string& action) override;
    void refreshPrice();
    void coinsUpdate(void* sender, platform::GameEventArgs& e);
    void reviveAdsComplete(void* sender, platform::GameEventArgs& e);
    void subscribe();

    platform::UIText* _priceTxt = nullptr;
    platform::UIText* _coinText = nullptr;
    platform::GameObject* _watchAdsBtn = nullptr;
    platform::GameObject* _reviveBtn = nullptr;
    platform::UIImage* _showItem = nullptr;
    platform::UIText* _showItemNum = nullptr;
    const DRResurrection* _resurrectionData = nullptr;
    int _price = 0;
    bool _canPurchase = false;
    platform::EventSubscriptions _events;
};
