#pragma once
// A limited pack (daily, weekly): its name, tag and four or five rewards.
#include "screens/ShopItem.h"

class ShopItem_Limit final : public ShopItem
{
public:
    void Init(const DRPay& row) override;
};
