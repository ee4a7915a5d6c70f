#pragma once
// The shop's offer cards, one per entry the store shows, in its order; rebuilt whenever the store
// changes (an offer sold out, a limited one back). Used by the menu's shop page and the shop screen.
#include "platform/engine/GameObject.h"
#include "platform/framework/EventSubscriptions.h"

#include <vector>

class ShopItem;

class MenuShopPage final : public platform::Component
{
public:
    // Card templates by the entry's kind: always, beginner, coins, limited.
    static constexpr const char* CardAssets[4] = {"Assets/GameMain/UI/UIItems/ShopItem_Always.json",
                                                  "Assets/GameMain/UI/UIItems/ShopItem_Beginner.json",
                                                  "Assets/GameMain/UI/UIItems/ShopItem_CoinItem.json",
                                                  "Assets/GameMain/UI/UIItems/ShopItem_Limit.json"};

    // Children: "List/Viewport/Cards" (the cards' parent).
    void InitShopPage();
    void Release();
    // On a page that is simply shown (the menu's strip) the cards come with it and go with it.
    void onEnable() override;
    void onDisable() override { Release(); }
    void onDestroy() override { Release(); }
    const std::vector<ShopItem*>& Cards() const { return _cards; }

private:
    void build();
    void storeUpdate(void* sender, platform::GameEventArgs& e);

    platform::GameObject* _itemRoot = nullptr;
    std::vector<ShopItem*> _cards;
    platform::EventSubscriptions _events;
};
