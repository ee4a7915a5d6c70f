#pragma once
// The booster purchase, opened from a booster button without stock: a few of the booster for
// coins (the shop opens instead when coins fall short) or for free after a rewarded advert offered
// while coins are short. Over a running game it holds the game under its own name from opening to
// closing. One purchase per opening, however often it is tapped or adverts finish.
#include "platform/engine/GameObject.h"
#include "platform/framework/EventSubscriptions.h"
#include "screens/UGuiForm.h"
#include "shell/SharedTypes.h"

namespace platform {
class UIImage;
class UIText;
} // namespace platform

class CoinItme;
class SkillItem;
struct PurchasePropParams;

class PurchasePropForm final : public UGuiForm
{
public:
    static constexpr const char* PauseOwner = "PurchasePropForm";

    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;

    void OnPurchaseButtonClick();
    void OnCloseButtonClick();

    int Price() const { return _price; }
    bool CanPurchase() const { return _canPurchase; }
    bool AdvertOffered() const;
    ItemType GetItemType() const { return _itemType; }

private:
    void subscribe();
    void refreshPrice();
    void granted();
    SkillItem* askingButton() const;
    void coinsUpdate(void* sender, platform::GameEventArgs& e);
    void rewardAdsComplete(void* sender, platform::GameEventArgs& e);

    platform::UIImage* _icon = nullptr;
    platform::UIText* _num = nullptr;
    platform::UIText* _propName = nullptr;
    CoinItme* _coinItem = nullptr;
    platform::UIText* _pricesText = nullptr;
    platform::UIText* _propDes = nullptr;
    platform::GameObject* _adBtn = nullptr;
    SkillType _skillType = SkillType::None;
    int _purchaseNum = 0;
    bool _inGame = false;
    int _price = 0;
    bool _canPurchase = false;
    // The asking button belongs to another screen: reached through its params record only while
    // its layout object is still there.
    const PurchasePropParams* _params = nullptr;
    platform::ObjectRef _skillRoot;
    ItemType _itemType = ItemType::None;
    bool _done = false;
    bool _holding = false;
    platform::EventSubscriptions _events;
};
