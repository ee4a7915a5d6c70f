/*
 * Deals a reward list out to the AwardItem components on the direct children. The first use
 * collects these slots in child order, and children added afterwards are not picked up.
 */
#include "screens/Awards.h"

#include "platform/engine/Log.h"
#include "screens/AwardItem.h"

void Awards::findSlots()
{
    if (_found)
        return;
    _found = true;
    for (platform::GameObject* child : gameObject().children())
        if (auto* item = child->getComponent<AwardItem>())
            _slots.push_back(item);
}

int Awards::SlotCount()
{
    findSlots();
    return static_cast<int>(_slots.size());
}

int Awards::ShowAward(const std::vector<AwardItemData>& list)
{
    findSlots();
    _items.clear();
    std::size_t slot = 0;
    for (const AwardItemData& entry : list) {
        if (slot >= _slots.size())
            break;
        // A refused entry does not use up its slot: if the second of three entries is unknown, the
        // third goes into slot 1.
        if (!_slots[slot]->SetData(entry)) {
            platform::logLine("Awards: reward of unknown item type " + std::to_string(entry.Id) + " skipped");
            continue;
        }
        _slots[slot]->gameObject().setActive(true);
        _items.push_back(_slots[slot]);
        ++slot;
    }
    for (; slot < _slots.size(); ++slot)
        _slots[slot]->gameObject().setActive(false);
    return static_cast<int>(_items.size());
}
