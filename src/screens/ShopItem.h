#pragma once
// An offer card of the shop: what one pay row sells and its buy button, which starts the
// purchase through the store (refused while another is in flight or the offer is sold out).
#include "meta/AwardItemData.h"
#include "platform/engine/GameObject.h"

#include <string>
#include <vector>

namespace platform {
class UIText;
}

class Awards;
class DRPay;

class ShopItem : public platform::Component
{
public:
    // Children every kind may have: "Badges/Badge<i>", "BuyButton" (with "Price"), "Name",
    // "Tag/Text", "Awards0", "Awards1", "CoinNum".
    virtual void Init(const DRPay& row);
    // False when the store refused to start it.
    virtual bool Purchase();
    void PlayUISound();

    int PayId() const { return _payId; }
    const std::vector<AwardItemData>& AwardItemDatas() const { return _awardItemDatas; }
    // The reward panel shown (0 or 1), or -1.
    int ShownPanel() const;

protected:
    platform::UIText* textAt(const char* path) const;
    void showNameAndTag(const DRPay& row, bool localise);
    void showPanel(int panel, const std::vector<AwardItemData>& rewards);
    // The first panel with room for every reward, else the bigger one (filled as far as it goes).
    void showFittingPanel(const std::vector<AwardItemData>& rewards);

    std::vector<platform::GameObject*> _showIcons;
    int _skuId = 0;
    int _payId = 0;
    int _limit = 0;
    int _achievePrice = 0;
    std::vector<AwardItemData> _awardItemDatas;

private:
    bool _listening = false;
};
