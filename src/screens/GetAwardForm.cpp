#include "screens/GetAwardForm.h"

#include "meta/AwardComponent.h"
#include "meta/ItemsComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "shell/GameEntry.h"
#include "shell/SharedTypes.h"

#include <algorithm>

namespace {

const char* itemSpriteName(int id)
{
    switch (static_cast<ItemType>(id)) {
    case ItemType::GoldCoins:
        return "GoldCoins";
    case ItemType::TimeBomb:
        return "TimeBomb";
    case ItemType::EnergyDash:
        return "EnergyDash";
    case ItemType::LandMine:
        return "LandMine";
    case ItemType::Freeze:
        return "Freeze";
    case ItemType::Missile:
        return "Missile";
    case ItemType::Hammer:
        return "Hammer";
    case ItemType::LimitTimeBomb:
        return "LimitTimeBomb";
    case ItemType::LimitEnergyDask:
        return "LimitEnergyDask";
    case ItemType::LimitLandMine:
        return "LimitLandMine";
    case ItemType::Life:
        return "Life";
    case ItemType::LimitLife:
        return "LimitLife";
    case ItemType::Active:
        return "Active";
    default:
        return "";
    }
}

} // namespace

std::string GetAwardForm::AmountText(const AwardItemData& award, bool isLimitItem)
{
    if (!isLimitItem)
        return "x" + std::to_string(award.Count);
    const int minutes = std::max(0, award.Count) / 60;
    if (minutes >= 60 && minutes % 60 == 0)
        return std::to_string(minutes / 60) + "h";
    return std::to_string(minutes) + "m";
}

void GetAwardForm::OnInit(void* userData)
{
    UGuiForm::OnInit(userData);
    _title = componentAt<platform::UIText>("Content/Header/Title");
    _box = gameObject().find("Content/Box");
    for (int i = 0; i < SlotCount; ++i) {
        const std::string path = "Content/Items/Item" + std::to_string(i);
        Slot& slot = _slots[static_cast<std::size_t>(i)];
        slot.root = gameObject().find(path);
        slot.icon = componentAt<platform::UIImage>(path + "/Icon");
        slot.amount = componentAt<platform::UIText>(path + "/Amount");
    }
}

void GetAwardForm::OnOpen(void* userData)
{
    UGuiForm::OnOpen(userData);
    _params = static_cast<const GetAwardParams*>(userData);
    _closing = false;
    _shownSlots = 0;
    if (_title != nullptr) {
        std::string title = _params != nullptr ? _params->RewardTitle : std::string();
        _title->setText(title.empty() ? GameEntry::Localization()->GetString("GetAwardForm.Title") : title);
    }
    if (_box != nullptr)
        _box->setActive(_params != nullptr && _params->TreasureBoxType != TreasureBoxType::None);
    auto* items = GameEntry::Items();
    for (int i = 0; i < SlotCount; ++i) {
        Slot& slot = _slots[static_cast<std::size_t>(i)];
        const bool used = _params != nullptr && i < static_cast<int>(_params->AwardItemDatas.size());
        if (slot.root != nullptr)
            slot.root->setActive(used);
        if (!used)
            continue;
        const AwardItemData& award = _params->AwardItemDatas[static_cast<std::size_t>(i)];
        std::string sprite = itemSpriteName(award.Id);
        if (slot.icon != nullptr && !sprite.empty())
            slot.icon->setSprite(award.IsSingle ? sprite + "_Single" : sprite);
        if (slot.amount != nullptr)
            slot.amount->setText(AmountText(award, items != nullptr && items->IsLimitItem(award.Id)));
        ++_shownSlots;
    }
}

void GetAwardForm::OnClose(bool isShutdown, void* userData)
{
    const GetAwardParams* shown = _params;
    _params = nullptr;
    UGuiForm::OnClose(isShutdown, userData);
    if (auto* award = GameEntry::Award())
        award->OnGetAwardFormClosed(shown);
}

bool GetAwardForm::OnUIAction(const std::string& action, const std::string& argument,
                              platform::GameObject& sender)
{
    if (action == "CloseAward") {
        if (!_closing) {
            _closing = true;
            PlayUISound(static_cast<int>(SoundType::Click));
            Close();
        }
        return true;
    }
    return UGuiForm::OnUIAction(action, argument, sender);
}
