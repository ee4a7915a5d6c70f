/*
 * Fills the shop page with card objects made from the rows the store lists. InitShopPage finds the
 * cards' parent, builds and then subscribes, and each store event afterwards runs the same build
 * again. Filled _events is the mark that the page is already set up. _cards holds plain pointers
 * to components on scene objects, so build empties it before it destroys those objects.
 */
#include "screens/MenuShopPage.h"

#include "levels/DRPay.h"
#include "meta/StoreComponent.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/ResourceComponent.h"
#include "platform/framework/Template.h"
#include "screens/ShopItem.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

void MenuShopPage::InitShopPage()
{
    // Dropping the earlier subscription first keeps a second call from having storeUpdate run
    // twice per event.
    Release();
    _itemRoot = gameObject().find("List/Viewport/Cards");
    build();
    _events.Add(GameEntry::Event(), StoreUpdateEventArgs::EventId, this, &MenuShopPage::storeUpdate);
}

void MenuShopPage::onEnable()
{
    if (_events.Empty() && GameEntry::Store() != nullptr)
        InitShopPage();
}

void MenuShopPage::Release()
{
    _events.Clear();
}

void MenuShopPage::storeUpdate(void*, platform::GameEventArgs&)
{
    build();
}

void MenuShopPage::build()
{
    _cards.clear();
    if (_itemRoot == nullptr || GameEntry::Store() == nullptr)
        return;
    auto& scene = gameObject().scene();
    // The old cards go first, all of them.
    const std::vector<platform::GameObject*> old = _itemRoot->children();
    // The loop walks a copy of the child list, so destroying a card cannot disturb the iteration.
    for (platform::GameObject* card : old)
        scene.destroy(*card);
    for (const DRPay* row : GameEntry::Store()->GetDisplayItems()) {
        const int kind = row->ItemType();
        // The kind indexes the four entries of CardAssets, so 0 to 3 are the valid values; 4 would
        // read past the end.
        if (kind < 0 || kind > 3) {
            platform::logLine("MenuShopPage: pay row " + std::to_string(row->Id()) + " has no card kind " +
                              std::to_string(kind));
            break;
        }
        std::string json, error;
        if (!GameEntry::Resource()->ReadText(CardAssets[kind], json, &error)) {
            platform::logLine("MenuShopPage: no card: " + error);
            break;
        }
        auto tpl = platform::TemplateCache::GetOrParse(CardAssets[kind], json, error);
        platform::GameObject* go = tpl ? tpl->Instantiate(scene, _itemRoot, error) : nullptr;
        ShopItem* card = go != nullptr ? go->getComponent<ShopItem>() : nullptr;
        // Null here means the template did not parse, the object was not made, or its root has no
        // ShopItem; only in the last case is there an object to destroy.
        if (card == nullptr) {
            platform::logLine("MenuShopPage: card not made: " + error);
            if (go != nullptr)
                scene.destroy(*go);
            break;
        }
        card->Init(*row);
        _cards.push_back(card);
    }
}
