#pragma once
// The life refill: while lives count up, five lives for coins (the shop opens instead when coins
// fall short) or after a rewarded advert. It shows the lives and the time to the next one, and
// closes itself as soon as lives are full or unlimited. One refill per opening.
#include "platform/framework/EventSubscriptions.h"
#include "screens/UGuiForm.h"

namespace platform {
class UIText;
}

class CoinItme;

class PurchaseLifeForm final : public UGuiForm
{
public:
    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;

    void OnPurchaseButtonClick();
    void OnCloseButtonClick();

    int Price() const { return _price; }
    bool CanPurchase() const { return _canPurchase; }

private:
    void subscribe();
    void refreshPrice();
    void lifeUpdate();
    void coinsUpdate(void* sender, platform::GameEventArgs& e);
    void onLifeUpdate(void* sender, platform::GameEventArgs& e);
    void perSecond(void* sender, platform::GameEventArgs& e);

    platform::UIText* _num = nullptr;
    platform::UIText* _time = nullptr;
    CoinItme* _coinItem = nullptr;
    platform::UIText* _pricesText = nullptr;
    int _purchaseNum = 5;
    int _price = 0;
    bool _canPurchase = false;
    bool _done = false;
    platform::EventSubscriptions _events;
};
