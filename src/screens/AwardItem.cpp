/*
 * Shows one reward as an icon and an amount. SetData checks the item type, finds the child
 * widgets, picks the sprite by name and formats the amount through AmountText. GetItemCount and
 * Text report what the last accepted SetData stored, whether or not the widgets exist.
 */
#include "screens/AwardItem.h"

#include "meta/ItemsComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/TextFormat.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "shell/GameEntry.h"
#include "shell/SpriteAtlasComponent.h"

#include <algorithm>

void AwardItem::findParts()
{
    if (_found)
        return;
    _found = true;
    if (platform::GameObject* go = gameObject().find("Icon"))
        icon = go->getComponent<platform::UIImage>();
    if (platform::GameObject* go = gameObject().find("Num"))
        text = go->getComponent<platform::UIText>();
}

platform::UIImage* AwardItem::GetIcon()
{
    findParts();
    return icon;
}

std::string AwardItem::AmountText(const AwardItemData& data, bool isLimitItem)
{
    if (!isLimitItem)
        return platform::Format("x{0}", data.Count);
    auto* loc = GameEntry::Localization();
    const std::string minute = loc != nullptr ? loc->GetString("Common.Minute") : "m";
    const std::string hour = loc != nullptr ? loc->GetString("Common.Hour") : "h";
    // For a time-limited item Count holds seconds; a negative value is treated as 0.
    const int seconds = std::max(0, data.Count);
    // Leftover seconds are cut off: 59 shows 0 minutes, 5400 shows 1 hour 30 minutes, and 7200
    // shows 2 hours with no minutes part.
    if (seconds < 3600)
        return std::to_string(seconds / 60) + minute;
    const int h = seconds / 3600;
    const int m = seconds % 3600 / 60;
    if (m > 0)
        return std::to_string(h) + hour + std::to_string(m) + minute;
    return std::to_string(h) + hour;
}

bool AwardItem::SetData(const AwardItemData& data)
{
    const std::string name = SpriteAtlasComponent::ItemTypeName(data.Id);
    // Tested before a member changes, so a refused entry leaves the previous reward in place.
    if (name.empty() || data.Id == static_cast<int>(ItemType::None))
        return false;
    findParts();
    _itemType = static_cast<ItemType>(data.Id);
    if (icon != nullptr)
        icon->setSprite(data.IsSingle ? name + "_Single" : name);
    auto* items = GameEntry::Items();
    const bool limit = items != nullptr && items->IsLimitItem(data.Id);
    // A time-limited item counts as one piece, because its Count is a duration.
    _itemCount = limit ? 1 : data.Count;
    _shownText = AmountText(data, limit);
    if (text != nullptr)
        text->setText(_shownText);
    return true;
}
