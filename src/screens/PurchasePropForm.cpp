/*
 * Sells a pack of one booster, against coins or an advert reward. OnOpen copies what it needs from
 * the params record, works out item type and price, and subscribes to events; OnClose undoes this.
 * Both ways of paying meet in granted(), which adds the stock, tells the button that asked and
 * closes the screen. _done is set before anything is given and is checked by each tap and event
 * handler, so one opening grants at most once.
 */
#include "screens/PurchasePropForm.h"

#include "levels/UIExtension.h"
#include "meta/ItemsComponent.h"
#include "platform/engine/Scene.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/TextFormat.h"
#include "platform/framework/UIComponent.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "play/SkillComponent.h"
#include "screens/CoinItme.h"
#include "screens/PriceLabel.h"
#include "screens/PurchasePropParams.h"
#include "screens/SkillItem.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/PauseOwners.h"

void PurchasePropForm::OnInit(void* userData)
{
    UGuiForm::OnInit(userData);
    _icon = componentAt<platform::UIImage>("Content/Icon");
    _num = componentAt<platform::UIText>("Content/Icon/Num");
    _propName = componentAt<platform::UIText>("Content/Name");
    _propDes = componentAt<platform::UIText>("Content/Describe");
    _coinItem = componentAt<CoinItme>("Content/Coin");
    _pricesText = componentAt<platform::UIText>("Content/BuyButton/Price/Text");
    _adBtn = gameObject().find("Content/AdButton");
}

void PurchasePropForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    // The record is kept by pointer, not copied, so userData must be null or a PurchasePropParams.
    _params = static_cast<const PurchasePropParams*>(userData);
    _done = false;
    _canPurchase = false;
    _skillRoot = {};
    auto* loc = GameEntry::Localization();
    if (_params != nullptr) {
        if (_icon != nullptr)
            _icon->setSprite(_params->SpriteName);
        _skillType = _params->SkillType;
        _purchaseNum = _params->Num;
        _inGame = _params->Game != nullptr;
        // The button's layout root is tracked as well as the button, so askingButton() can tell
        // later whether it still exists.
        if (_params->SkillItem != nullptr)
            _skillRoot = platform::ObjectRef::of(_params->SkillItem->Root());
        if (_propName != nullptr)
            _propName->setText(loc->GetString(_params->PropName));
        if (_propDes != nullptr)
            _propDes->setText(loc->GetString(_params->PropDes));
    } else {
        // Opened without a record, the screen has no booster to sell.
        _skillType = SkillType::None;
        _purchaseNum = 0;
        _inGame = false;
    }
    if (_num != nullptr)
        _num->setText(platform::Format("x{0}", _purchaseNum));
    if (_coinItem != nullptr)
        _coinItem->InitCoin(nullptr, true);
    // With no item type, both the buy tap and the advert reward are refused.
    _itemType = GameEntry::Skill() != nullptr ? GameEntry::Skill()->GetItemType(_skillType) : ItemType::None;
    _price = GameEntry::Items()->GetItemPrice(_itemType);
    if (_pricesText != nullptr)
        _pricesText->setText(platform::Format("x{0}", _price));
    refreshPrice();
    if (_inGame) {
        PauseOwners::Hold(PauseOwner);
        _holding = true;
    }
    subscribe();
}

void PurchasePropForm::OnClose(bool isShutdown, void* userData)
{
    // Handlers go first, so no coin or advert event reaches the screen while it is being taken
    // down.
    _events.Clear();
    if (_coinItem != nullptr)
        _coinItem->Release();
    // However the screen goes, the game it held moves on, once.
    if (_holding) {
        _holding = false;
        PauseOwners::Release(PauseOwner);
    }
    _params = nullptr;
    _skillRoot = {};
    UGuiForm::OnClose(isShutdown, userData);
}

void PurchasePropForm::subscribe()
{
    auto* ev = GameEntry::Event();
    _events.Add(ev, CoinsUpdateEventArgs::EventId, this, &PurchasePropForm::coinsUpdate);
    _events.Add(ev, ReviveRewardAdsCompleteEventArgs::EventId, this, &PurchasePropForm::rewardAdsComplete);
}

bool PurchasePropForm::AdvertOffered() const
{
    return _adBtn != nullptr && _adBtn->activeSelf();
}

void PurchasePropForm::refreshPrice()
{
    // A price of zero or less never counts as payable. With a price of 100, 100 coins are enough
    // and 99 are not.
    _canPurchase = _price > 0 && GameEntry::Items()->GetCoins() >= _price;
    PriceLabel::Apply(_pricesText, _canPurchase);
    // The free booster is offered only to a player who cannot pay.
    if (_adBtn != nullptr)
        _adBtn->setActive(!_canPurchase);
}

SkillItem* PurchasePropForm::askingButton() const
{
    // The root is checked before the record is read, because SkillItem owns the record and it may
    // be gone along with the button.
    if (_params == nullptr || !_skillRoot || _skillRoot.get(gameObject().scene()) == nullptr)
        return nullptr;
    return _params->SkillItem;
}

void PurchasePropForm::granted()
{
    GameEntry::Items()->AddItemData(_itemType, _purchaseNum);
    // Runs even though _done is set, so the price shows the coins left after paying.
    refreshPrice();
    // The booster's confirmation opens at once; the game moves on when this screen has gone.
    if (SkillItem* button = askingButton())
        button->UseSkill(true);
    Close();
}

void PurchasePropForm::OnPurchaseButtonClick()
{
    if (_done || _itemType == ItemType::None)
        return;
    // Coins are counted again at the tap, so the decision doesn't rest on an older reading.
    refreshPrice();
    if (!_canPurchase) {
        // The screen stays open with _done unset, so the player can come back from the shop and
        // buy.
        UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::GameShopForm);
        return;
    }
    // Set before the coins are taken, so a coin event raised by the deduction is ignored by
    // coinsUpdate and a second tap does nothing.
    _done = true;
    GameEntry::Items()->AddItemData(ItemType::GoldCoins, -_price);
    granted();
}

void PurchasePropForm::rewardAdsComplete(void*, platform::GameEventArgs& e)
{
    // The same event reports other kinds of advert reward, which are not for this screen.
    if (static_cast<ReviveRewardAdsCompleteEventArgs&>(e).RewardAdsType != RewardAdsType::FreeProp)
        return;
    if (_done || _itemType == ItemType::None || !AdvertOffered())
        return;
    _done = true;
    granted();
}

void PurchasePropForm::coinsUpdate(void*, platform::GameEventArgs&)
{
    if (!_done)
        refreshPrice();
}

void PurchasePropForm::OnCloseButtonClick()
{
    if (_done)
        return;
    _done = true;
    Close();
}

bool PurchasePropForm::OnUIAction(const std::string& action, const std::string& argument,
                                  platform::GameObject& sender)
{
    return RunClickAction<PurchasePropForm>(
               action, {{"OnPurchaseButtonClick", &PurchasePropForm::OnPurchaseButtonClick},
                        {"OnCloseButtonClick", &PurchasePropForm::OnCloseButtonClick}}) ||
           UGuiForm::OnUIAction(action, argument, sender);
}
