#pragma once
// The shop screen, over any other: the coin display and the offer cards of the shop page.
#include "screens/UGuiForm.h"

class CoinItme;
class MenuShopPage;

class GameShopForm final : public UGuiForm
{
public:
    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;
    void CloseShop();
    MenuShopPage* Page() const { return _page; }

private:
    CoinItme* _coinItem = nullptr;
    MenuShopPage* _page = nullptr;
};
