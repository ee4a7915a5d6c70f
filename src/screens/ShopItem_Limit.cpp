/*
 * Fills the card with localised texts and a fitting reward panel.
 */
#include "screens/ShopItem_Limit.h"

void ShopItem_Limit::Init(const DRPay& row)
{
    ShopItem::Init(row);
    showNameAndTag(row, true);
    showFittingPanel(_awardItemDatas);
}
