/*
 * Fills an offer card from a pay row and starts its purchase. Init copies the ids, limit, price
 * and rewards into members, and a tap on the buy button passes those members to the store. Derived
 * cards call Init first and then use the helpers here for name, tag and reward panel, since the
 * rewards they show are converted in Init.
 */
#include "screens/ShopItem.h"

#include "levels/DRPay.h"
#include "levels/SoundExtension.h"
#include "meta/KelvoraUtility.h"
#include "meta/StoreComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"
#include "screens/Awards.h"
#include "shell/GameEntry.h"
#include "shell/SharedTypes.h"

platform::UIText* ShopItem::textAt(const char* path) const
{
    platform::GameObject* go = gameObject().find(path);
    return go != nullptr ? go->getComponent<platform::UIText>() : nullptr;
}

void ShopItem::Init(const DRPay& row)
{
    // Init may run again on the same card, so the badges are collected afresh.
    _showIcons.clear();
    if (platform::GameObject* badges = gameObject().find("Badges"))
        for (platform::GameObject* b : badges->children())
            _showIcons.push_back(b);
    // The index counts from 1: with three badges, 2 shows only the second and 0 shows none. A lone
    // badge is left as the layout has it.
    if (_showIcons.size() > 1)
        for (std::size_t i = 0; i < _showIcons.size(); ++i)
            _showIcons[i]->setActive(row.ShowIconIndex() == static_cast<int>(i) + 1);
    _skuId = row.Sku_Id();
    _payId = row.Id();
    _limit = row.Limit();
    _achievePrice = row.Discounted_price();
    _awardItemDatas = KelvoraUtility::ConvertStoreToAwardData(row);
    if (platform::UIText* price = textAt("BuyButton/Price"))
        price->setText("$" + row.Price());
    // The listener is added once however often Init runs. It reads the members when tapped, so the
    // card sells the row it was last given.
    if (!_listening)
        if (platform::GameObject* buy = gameObject().find("BuyButton"))
            if (auto* button = buy->getComponent<platform::Button>()) {
                _listening = true;
                button->onClick.AddListener([this] {
                    PlayUISound();
                    Purchase();
                });
            }
}

bool ShopItem::Purchase()
{
    auto* store = GameEntry::Store();
    return store != nullptr && store->Buy(_awardItemDatas, _payId, _skuId, _limit, _achievePrice);
}

void ShopItem::PlayUISound()
{
    if (auto* sound = GameEntry::Sound())
        SoundExtension::PlaySound(*sound, static_cast<int>(SoundType::Click));
}

void ShopItem::showNameAndTag(const DRPay& row, bool localise)
{
    auto* loc = GameEntry::Localization();
    if (platform::UIText* name = textAt("Name"))
        name->setText(localise ? loc->GetString(row.Name()) : row.Name());
    if (platform::GameObject* tag = gameObject().find("Tag")) {
        // A label of "0" or an empty one means no tag.
        const bool shown = row.Label_Content() != "0" && !row.Label_Content().empty();
        tag->setActive(shown);
        if (platform::UIText* t = textAt("Tag/Text"); shown && t != nullptr)
            t->setText(localise ? loc->GetString(row.Label_Content()) : row.Label_Content());
    }
}

void ShopItem::showPanel(int panel, const std::vector<AwardItemData>& rewards)
{
    for (int i = 0; i < 2; ++i) {
        platform::GameObject* go = gameObject().find(i == 0 ? "Awards0" : "Awards1");
        if (go == nullptr)
            continue;
        // Panel -1 matches neither, so both are hidden.
        go->setActive(i == panel);
        if (i == panel)
            if (auto* awards = go->getComponent<Awards>())
                awards->ShowAward(rewards);
    }
}

int ShopItem::ShownPanel() const
{
    for (int i = 0; i < 2; ++i)
        if (platform::GameObject* go = gameObject().find(i == 0 ? "Awards0" : "Awards1");
            go && go->activeSelf())
            return i;
    return -1;
}

void ShopItem::showFittingPanel(const std::vector<AwardItemData>& rewards)
{
    // With panels of 4 and 8 slots, 3 rewards take the first and 5 the second; 9 fit neither and
    // go to the second as the bigger.
    int chosen = -1;
    int biggest = -1, biggestSlots = -1;
    for (int i = 0; i < 2; ++i) {
        platform::GameObject* go = gameObject().find(i == 0 ? "Awards0" : "Awards1");
        auto* awards = go != nullptr ? go->getComponent<Awards>() : nullptr;
        if (awards == nullptr)
            continue;
        const int slots = awards->SlotCount();
        if (chosen < 0 && slots >= static_cast<int>(rewards.size()))
            chosen = i;
        // The strict comparison keeps the first panel when both are the same size.
        if (slots > biggestSlots) {
            biggestSlots = slots;
            biggest = i;
        }
    }
    // If neither panel has an Awards component this passes -1 and no panel is shown.
    showPanel(chosen >= 0 ? chosen : biggest, rewards);
}
