#pragma once
// A permanent gift pack: its name, tag and seven or eight rewards.
#include "screens/ShopItem.h"

class ShopItem_Always final : public ShopItem
{
public:
    void Init(const DRPay& row) override;
};
