/*
 * Sells a refill of lives for coins and keeps the life count, waiting time and price current while
 * open. Coin events lead to refreshPrice and life events to lifeUpdate, which also closes the
 * screen once lives stop counting up; the per-second event renews just the time text. _done is
 * shared by the buy button, the close button and lifeUpdate, so that one of them closes the screen
 * and the others then do nothing.
 */
#include "screens/PurchaseLifeForm.h"

#include "levels/UIExtension.h"
#include "meta/ItemsComponent.h"
#include "meta/LifeComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/TextFormat.h"
#include "platform/framework/UIComponent.h"
#include "platform/ui/UIText.h"
#include "screens/CoinItme.h"
#include "screens/PriceLabel.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

void PurchaseLifeForm::OnInit(void* userData)
{
    UGuiForm::OnInit(userData);
    _num = componentAt<platform::UIText>("Content/Heart/Num");
    _time = componentAt<platform::UIText>("Content/Time");
    _coinItem = componentAt<CoinItme>("Content/Coin");
    _pricesText = componentAt<platform::UIText>("Content/BuyButton/Price/Text");
}

void PurchaseLifeForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    _done = false;
    _canPurchase = false;
    if (_coinItem != nullptr)
        _coinItem->InitCoin(nullptr, true);
    // Fixed for this opening: with a _purchaseNum of 5 and a life price of 100, _price is 500 and
    // the label reads x500.
    _price = _purchaseNum * GameEntry::Items()->GetItemPrice(ItemType::Life);
    if (_pricesText != nullptr)
        _pricesText->setText(platform::Format("x{0}", _price));
    refreshPrice();
    subscribe();
    // Last, because it may close the screen at once when there is nothing to refill.
    lifeUpdate();
}

void PurchaseLifeForm::OnClose(bool isShutdown, void* userData)
{
    _events.Clear();
    if (_coinItem != nullptr)
        _coinItem->Release();
    UGuiForm::OnClose(isShutdown, userData);
}

void PurchaseLifeForm::subscribe()
{
    auto* ev = GameEntry::Event();
    _events.Add(ev, CoinsUpdateEventArgs::EventId, this, &PurchaseLifeForm::coinsUpdate);
    _events.Add(ev, LifeUpdateEventArgs::EventId, this, &PurchaseLifeForm::onLifeUpdate);
    _events.Add(ev, UpdatePerSecondEventArgs::EventId, this, &PurchaseLifeForm::perSecond);
}

void PurchaseLifeForm::refreshPrice()
{
    // Having exactly the price is enough: 500 coins cover a price of 500.
    _canPurchase = GameEntry::Items()->GetCoins() >= _price;
    PriceLabel::Apply(_pricesText, _canPurchase);
}

void PurchaseLifeForm::lifeUpdate()
{
    auto* life = GameEntry::Life();
    if (_num != nullptr)
        _num->setText(std::to_string(life->CurLife()));
    if (_time != nullptr)
        _time->setText(life->TimeCount());
    // Only while lives count up: full or unlimited lives leave nothing to refill.
    if (life->CurLifeState() != LifeState::Counting && !_done) {
        _done = true;
        Close();
    }
}

void PurchaseLifeForm::coinsUpdate(void*, platform::GameEventArgs&)
{
    refreshPrice();
}

void PurchaseLifeForm::onLifeUpdate(void*, platform::GameEventArgs&)
{
    lifeUpdate();
}

void PurchaseLifeForm::perSecond(void*, platform::GameEventArgs&)
{
    auto* life = GameEntry::Life();
    // In the other life states the text stays as lifeUpdate last wrote it.
    if (_time != nullptr && life->CurLifeState() == LifeState::Counting)
        _time->setText(life->TimeCount());
}

void PurchaseLifeForm::OnPurchaseButtonClick()
{
    if (_done)
        return;
    // The coins are read again at the click, so the decision does not rest on the last coin event.
    refreshPrice();
    if (!_canPurchase) {
        // _done stays false here, so the player can still buy on this screen after getting coins.
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::GameShopForm);
        return;
    }
    // Checked before paying, so no coins are taken when lives are not counting up.
    if (GameEntry::Life()->CurLifeState() != LifeState::Counting)
        return;
    // Set before the coins and lives change: should a life event arrive during the refill,
    // lifeUpdate sees _done and leaves the closing to this method.
    _done = true;
    GameEntry::Items()->AddItemData(ItemType::GoldCoins, -_price);
    GameEntry::Life()->RefillLife();
    Close();
}

void PurchaseLifeForm::OnCloseButtonClick()
{
    if (_done)
        return;
    _done = true;
    Close();
}

bool PurchaseLifeForm::OnUIAction(const std::string& action, const std::string& argument,
                                  platform::GameObject& sender)
{
    // The base class is asked only when neither button action matched.
    return RunClickAction<PurchaseLifeForm>(
               action, {{"OnPurchaseButtonClick", &PurchaseLifeForm::OnPurchaseButtonClick},
                        {"OnCloseButtonClick", &PurchaseLifeForm::OnCloseButtonClick}}) ||
           UGuiForm::OnUIAction(action, argument, sender);
}
