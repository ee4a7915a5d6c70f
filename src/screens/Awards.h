#pragma once
// A panel of rewards: its AwardItem children, laid out in the template, receive the entries of a
// list in order; slots beyond the list hide, entries beyond the slots are not shown.
#include "meta/AwardItemData.h"
#include "platform/engine/GameObject.h"

#include <vector>

class AwardItem;

class Awards final : public platform::Component
{
public:
    // Fills min(slots, entries) slots; an entry whose item type is unknown is skipped with a log
    // line. Returns the number of slots shown.
    int ShowAward(const std::vector<AwardItemData>& list);
    // The slots shown by the last ShowAward, in order.
    const std::vector<AwardItem*>& Items() const { return _items; }
    int SlotCount();

private:
    void findSlots();

    std::vector<AwardItem*> _slots;
    std::vector<AwardItem*> _items;
    bool _found = false;
};
