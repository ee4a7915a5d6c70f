#include "screens/ShopItem_Always.h"

void ShopItem_Always::Init(const DRPay& row)
{
    ShopItem::Init(row);
    showNameAndTag(row, true);
    if (_awardItemDatas.size() == 8) {
        // Coins and boosters first, then lives and time-limited items, each in its order.
        std::vector<AwardItemData> ordered;
        for (const AwardItemData& a : _awardItemDatas)
            if (a.Id <= 7)
                ordered.push_back(a);
        for (const AwardItemData& a : _awardItemDatas)
            if (a.Id > 7)
                ordered.push_back(a);
        showFittingPanel(ordered);
    } else {
        // Packs of other sizes than seven still show what they hold.
        showFittingPanel(_awardItemDatas);
    }
}
