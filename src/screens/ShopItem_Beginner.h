#pragma once
// The beginner pack, sold once: its name and tag as the table has them, and its rewards.
#include "screens/ShopItem.h"

class ShopItem_Beginner final : public ShopItem
{
public:
    void Init(const DRPay& row) override;
};
