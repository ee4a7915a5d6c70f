/*
 * Ties the coin display and the offer page to the life of the form: both are set up after the base
 * form opens and released before it closes, and either may be absent.
 */
#include "screens/GameShopForm.h"

#include "screens/CoinItme.h"
#include "screens/MenuShopPage.h"
#include "shell/SharedTypes.h"

void GameShopForm::OnInit(void* userData)
{
    UGuiForm::OnInit(userData);
    _coinItem = componentAt<CoinItme>("Content/Coin");
    _page = componentAt<MenuShopPage>("Content/Shop");
}

void GameShopForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    if (_coinItem != nullptr)
        _coinItem->InitCoin(nullptr, false);
    if (_page != nullptr)
        _page->InitShopPage();
}

void GameShopForm::OnClose(bool isShutdown, void* userData)
{
    if (_coinItem != nullptr)
        _coinItem->Release();
    if (_page != nullptr)
        _page->Release();
    UGuiForm::OnClose(isShutdown, userData);
}

void GameShopForm::CloseShop()
{
    Close();
}

bool GameShopForm::OnUIAction(const std::string& action, const std::string& argument,
                              platform::GameObject& sender)
{
    if (action == "CloseShop") {
        PlayUISound(static_cast<int>(SoundType::Click));
        CloseShop();
        return true;
    }
    // Only CloseShop is handled here; other actions go to the base form, whose result is passed
    // on.
    return UGuiForm::OnUIAction(action, argument, sender);
}
