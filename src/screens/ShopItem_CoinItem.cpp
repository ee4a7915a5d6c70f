/*
 * Adds the row's Num1 as the coin count to the base card.
 */
#include "screens/ShopItem_CoinItem.h"

#include "levels/DRPay.h"
#include "platform/ui/UIText.h"

#include <string>

void ShopItem_CoinItem::Init(const DRPay& row)
{
    ShopItem::Init(row);
    if (platform::UIText* num = textAt("CoinNum"))
        num->setText(std::to_string(row.Num1()));
}
