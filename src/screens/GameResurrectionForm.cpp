/*
 * Offers a revive to a player who has just lost, with the price and bonus taken from the game's
 * resurrection row. It ends in a paid revive, an advert revive or a confirmed defeat, and each of
 * these goes through takeChoice so that the game hears one answer. Opening the store is not an
 * answer: the screen stays up and the player can still pay afterwards. While it is open, coin
 * events keep the price colour and balance current.
 */
#include "screens/GameResurrectionForm.h"

#include "levels/DRResurrection.h"
#include "levels/UIExtension.h"
#include "meta/AdsComponent.h"
#include "meta/AwardComponent.h"
#include "meta/ItemsComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/TextFormat.h"
#include "platform/framework/UIComponent.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "play/SurvivalGame.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"
#include "shell/SpriteAtlasComponent.h"

#include <string>

namespace {
const platform::Color kPriceShort{1.0f, 0.25f, 0.25f, 1.0f};
const platform::Color kPriceOk{1.0f, 1.0f, 1.0f, 1.0f};

// The item sprite of an item id: its ItemType name.
std::string itemSprite(int itemId)
{
    return SpriteAtlasComponent::ItemTypeName(itemId);
}
} // namespace

void GameResurrectionForm::OnInit(void* userData)
{
    GameResultForm::OnInit(userData);
    _priceTxt = componentAt<platform::UIText>("Content/Buttons/ReviveButton/Price/Text");
    _coinText = componentAt<platform::UIText>("Content/Coins/Text");
    _watchAdsBtn = gameObject().find("Content/Buttons/WatchAdsButton");
    _reviveBtn = gameObject().find("Content/Buttons/ReviveButton");
    _showItem = componentAt<platform::UIImage>("Content/Bonus/Item");
    _showItemNum = componentAt<platform::UIText>("Content/Bonus/Item/Num");
}

void GameResurrectionForm::OnOpen(void* userData)
{
    GameResultForm::OnOpen(userData);
    // Set before the row is read and before AdvertOffered runs, since both depend on it.
    _game = static_cast<SurvivalGame*>(userData);
    _resurrectionData = _game != nullptr ? _game->ResurrectionData() : nullptr;
    _price = _resurrectionData != nullptr ? _resurrectionData->Price() : 0;
    if (_priceTxt != nullptr)
        _priceTxt->setText(std::to_string(_price));
    // Both halves are needed: an item with a count of 0, or a count with item id 0, hides the
    // whole bonus block.
    const bool bonus =
        _resurrectionData != nullptr && _resurrectionData->Num() > 0 && _resurrectionData->Item() != 0;
    if (platform::GameObject* bonusRoot = gameObject().find("Content/Bonus"))
        bonusRoot->setActive(bonus);
    if (bonus && _showItem != nullptr) {
        _showItem->setSprite(itemSprite(_resurrectionData->Item()));
        if (_showItemNum != nullptr)
            _showItemNum->setText(platform::Format("x{0}", _resurrectionData->Num()));
    }
    // The advert revives only the first revive of a level play, and only once.
    if (_watchAdsBtn != nullptr)
        _watchAdsBtn->setActive(AdvertOffered());
    refreshPrice();
    subscribe();
}

void GameResurrectionForm::OnClose(bool isShutdown, void* userData)
{
    // Unsubscribed first, so no coin or advert event reaches the screen while its row and game are
    // being cleared.
    _events.Clear();
    _resurrectionData = nullptr;
    GameResultForm::OnClose(isShutdown, userData);
}

// Asked twice, when the screen opens and again when an advert completes. With a count of 0 and row
// id 1 it holds; a count of 1, or row id 2, ends the offer.
bool GameResurrectionForm::AdvertOffered() const
{
    auto* ads = GameEntry::Ads();
    return _game != nullptr && _resurrectionData != nullptr && ads != nullptr &&
           ads->WatchAdsReviveTimes <= 0 && _resurrectionData->Id() <= 1;
}

bool GameResurrectionForm::BonusShown() const
{
    platform::GameObject* bonusRoot = gameObject().find("Content/Bonus");
    return bonusRoot != nullptr && bonusRoot->activeSelf();
}

void GameResurrectionForm::subscribe()
{
    auto* ev = GameEntry::Event();
    _events.Add(ev, CoinsUpdateEventArgs::EventId, this, &GameResurrectionForm::coinsUpdate);
    _events.Add(ev, ReviveRewardAdsCompleteEventArgs::EventId, this,
                &GameResurrectionForm::reviveAdsComplete);
}

void GameResurrectionForm::refreshPrice()
{
    const int coins = GameEntry::Items()->GetCoins();
    // An exact balance is enough: at a price of 100, 100 coins show white and 99 show red.
    _canPurchase = coins >= _price;
    if (_priceTxt != nullptr)
        _priceTxt->setColor(_canPurchase ? kPriceOk : kPriceShort);
    if (_coinText != nullptr)
        _coinText->setText(std::to_string(coins));
}

void GameResurrectionForm::coinsUpdate(void*, platform::GameEventArgs&)
{
    refreshPrice();
}

// The paid path. Its order matters: affordability is settled before the choice is taken, and the
// choice is taken before the game is asked to revive, so a second click cannot pay twice.
void GameResurrectionForm::Resurrection()
{
    if (_game == nullptr || !_resurrectionData)
        return;
    // Recomputed at the click, so the decision rests on the current balance and not on the last
    // coin event.
    refreshPrice();
    if (!_canPurchase) {
        // Leaves before takeChoice, so a player short of coins keeps the choice and can revive
        // after a purchase.
        OpenStore();
        return;
    }
    if (!takeChoice())
        return;
    // Revived first, paid in the same frame: a revive the game refuses costs nothing. The bonus
    // item's reward screen then shows over the chain being pushed back, and nothing it does (or
    // fails to do) can leave a paid revive undone.
    if (!_game->Resurrection()) {
        Close();
        return;
    }
    // The price is taken by adding a negative amount: a price of 50 adds -50 coins.
    GameEntry::Items()->AddItemData(ItemType::GoldCoins, -_price);
    // Read before Close, because OnClose drops the row.
    const int item = _resurrectionData->Item();
    const int num = _resurrectionData->Num();
    if (item != 0 && num > 0)
        GameEntry::Award()->GetAward({AwardItemData(item, num)}, nullptr, TreasureBoxType::None,
                                     std::string());
    Close();
}

void GameResurrectionForm::reviveAdsComplete(void*, platform::GameEventArgs& e)
{
    // Only the advert this screen offered, and only when no other choice was taken.
    if (static_cast<ReviveRewardAdsCompleteEventArgs&>(e).RewardAdsType != RewardAdsType::Revive)
        return;
    // The offer is tested first, so an advert that no longer qualifies does not use up the choice.
    // A successful takeChoice also means the game pointer is set, which the next call relies on.
    if (!AdvertOffered() || !takeChoice())
        return;
    _game->Resurrection();
    // Counted only after the offer was checked; raising it earlier would make AdvertOffered refuse
    // this very advert.
    ++GameEntry::Ads()->WatchAdsReviveTimes;
    Close();
}

// Declining the revive is what confirms the defeat, and it counts as the one choice, so no later
// click or advert can revive the game.
void GameResurrectionForm::CloseForm()
{
    if (!takeChoice())
        return;
    _game->ConfirmDefeat();
    Close();
}

void GameResurrectionForm::OpenStore()
{
    UIExtension::OpenUIForm(*GameEntry::UI(), UIFormId::GameShopForm);
}

// Maps the layout's action names to handlers; an unknown name gives an empty function. The
// handlers capture this form, so they must run while it exists. Each handler takes the choice
// itself, which lets OpenStore leave it open.
std::function<void()> GameResurrectionForm::choiceFor(const std::string& action)
{
    if (action == "Resurrection")
        return [this] { Resurrection(); };
    if (action == "CloseForm")
        return [this] { CloseForm(); };
    if (action == "OpenStore")
        return [this] { OpenStore(); };
    return {};
}
