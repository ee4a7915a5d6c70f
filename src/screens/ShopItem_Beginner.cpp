/*
 * Fills the card with unlocalised texts and rewards in panel 0.
 */
#include "screens/ShopItem_Beginner.h"

void ShopItem_Beginner::Init(const DRPay& row)
{
    ShopItem::Init(row);
    showNameAndTag(row, false);
    showPanel(0, _awardItemDatas);
}
