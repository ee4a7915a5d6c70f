#pragma once
// One reward as a screen shows it: the item's icon and its amount ("x5", or a duration for a
// time-limited item).
#include "meta/AwardItemData.h"
#include "platform/engine/GameObject.h"
#include "shell/SharedTypes.h"

#include <string>

namespace platform {
class UIImage;
class UIText;
} // namespace platform

class AwardItem final : public platform::Component
{
public:
    // False, and the item left as it was, for an item type the game does not know.
    bool SetData(const AwardItemData& data);
    platform::UIImage* GetIcon();
    ItemType GetItemType() const { return _itemType; }
    int GetItemCount() const { return _itemCount; }
    const std::string& Text() const { return _shownText; }

    // "x5"; for a time-limited item its seconds as hours and minutes ("1h30m" in the texts' words).
    static std::string AmountText(const AwardItemData& data, bool isLimitItem);

private:
    void findParts();

    platform::UIImage* icon = nullptr;
    platform::UIText* text = nullptr;
    int _itemCount = 0;
    ItemType _itemType = ItemType::None;
    std::string _shownText;
    bool _found = false;
};
