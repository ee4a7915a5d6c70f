#pragma once
// A coin pack: the number of coins and the price.
#include "screens/ShopItem.h"

class ShopItem_CoinItem final : public ShopItem
{
public:
    void Init(const DRPay& row) override;
};
