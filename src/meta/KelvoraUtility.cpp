/*
 * Turns the reward columns of table rows into AwardItemData lists, and reports rows whose reward
 * data doesn't fit together. Task and Pay rows hold items and counts in separate columns, while an
 * Area row holds "+"-joined strings that splitPlus and parseInt take apart. The Convert methods
 * give no message about bad data; CheckAwardTables walks the same tables, plus the revive and
 * skill rows, and returns a text for each problem it finds. No state is kept between calls.
 */
#include "meta/KelvoraUtility.h"

#include "levels/DRArea.h"
#include "levels/DRItems.h"
#include "levels/DRPay.h"
#include "levels/DRResurrection.h"
#include "levels/DRSkills.h"
#include "levels/DRTask.h"
#include "platform/framework/DataTableComponent.h"
#include "shell/AssetUtility.h"
#include "shell/GameEntry.h"

#include <charconv>
#include <string_view>

namespace {

// Gives at least one part: an empty string gives one empty part, and "3+" gives "3" and an empty
// one. The views point into the source string, so it must outlive them.
std::vector<std::string_view> splitPlus(std::string_view s)
{
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    while (true) {
        std::size_t at = s.find('+', from);
        parts.push_back(s.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos)
            return parts;
        from = at + 1;
    }
}

// A part that is not a whole number gives 0.
int parseInt(std::string_view s, bool* ok = nullptr)
{
    // from_chars accepts no leading blanks and stops at trailing ones, so both are cut first: "
    // 7\r" reads as 7.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be consumed, so "12x" is refused rather than read as 12. A number too
    // large for int fails through ec.
    bool good = ec == std::errc() && ptr == s.data() + s.size() && !s.empty();
    if (ok != nullptr)
        *ok = good;
    return good ? v : 0;
}

struct AreaTier
{
    const std::string* items;
    const std::string* counts;
};

// With thresholds 10, 20 and 30, a count of 19 takes the first tier, 20 the second and 30 the
// third. Star1 is not compared: any count under Star2 gets the first tier.
AreaTier tierFor(int starNums, const DRArea& a)
{
    if (starNums >= a.Star3())
        return {&a.Star3Item(), &a.Star3Num()};
    if (starNums < a.Star2())
        return {&a.Star1Item(), &a.Star1Num()};
    return {&a.Star2Item(), &a.Star2Num()};
}

} // namespace

std::vector<AwardItemData> KelvoraUtility::ConvertTaskToAwardData(const DRTask& t)
{
    // The count decides whether a slot is used. A slot with a count but no item is not caught
    // here; CheckAwardTables reports it.
    std::vector<AwardItemData> list;
    if (t.Num1() != 0)
        list.emplace_back(t.Reward1(), t.Num1());
    if (t.Num2() != 0)
        list.emplace_back(t.Reward2(), t.Num2());
    if (t.Num3() != 0)
        list.emplace_back(t.Reward3(), t.Num3());
    return list;
}

std::vector<AwardItemData> KelvoraUtility::ConvertStoreToAwardData(const DRPay& p)
{
    // This order is the order of the returned list. Here the item decides whether a slot is used,
    // so an item with a count of 0 stays in the list.
    const std::pair<int, int> pairs[] = {{p.Item2(), p.Num2()}, {p.Item3(), p.Num3()}, {p.Item4(), p.Num4()},
                                         {p.Item5(), p.Num5()}, {p.Item6(), p.Num6()}, {p.Item7(), p.Num7()},
                                         {p.Item8(), p.Num8()}, {p.Item1(), p.Num1()}};
    std::vector<AwardItemData> list;
    for (auto [item, num] : pairs)
        if (item != 0)
            list.emplace_back(item, num);
    return list;
}

std::vector<AwardItemData> KelvoraUtility::ConvertAreaAwardToAwardData(int starNums, const DRArea& a)
{
    const AreaTier tier = tierFor(starNums, a);
    const auto items = splitPlus(*tier.items);
    const auto counts = splitPlus(*tier.counts);
    std::vector<AwardItemData> list;
    // Items and counts pair up by position, so a skipped item 0 still uses up its count: "3+0+5"
    // with "10+1+2" gives ten of item 3 and two of item 5.
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int item = parseInt(items[i]);
        // A tier with fewer counts than items is reported at load; its extra items give nothing.
        const int count = i < counts.size() ? parseInt(counts[i]) : 0;
        if (item != 0)
            list.emplace_back(item, count);
    }
    return list;
}

std::vector<std::string> KelvoraUtility::CheckAwardTables()
{
    std::vector<std::string> problems;
    auto* tables = GameEntry::DataTable();
    if (tables == nullptr)
        return problems;
    auto* items = tables->GetDataTable<DRItems>();
    // If the Items table isn't loaded, no id counts as known and each non-zero item id is
    // reported.
    auto known = [&](int id) { return items != nullptr && items->GetDataRow(id) != nullptr; };
    auto report = [&](const char* table, int row, const std::string& reason) {
        problems.push_back(AssetUtility::GetDataTableAsset(table, false) + " row " + std::to_string(row) +
                           ": " + reason);
    };
    // Reports at most one problem for a slot, the first that fits. An all-zero slot is simply
    // unused, while item 0 with count 5 is reported as a count without an item. An item with count
    // 0 passes.
    auto checkPair = [&](const char* table, int row, const std::string& what, int item, int num) {
        if (item == 0 && num == 0)
            return;
        if (item != 0 && !known(item))
            report(table, row,
                   what + " names item " + std::to_string(item) + ", which the Items table lacks");
        else if (num < 0)
            report(table, row, what + " has the negative count " + std::to_string(num));
        else if (item == 0 && num != 0)
            report(table, row, what + " has a count of " + std::to_string(num) + " but no item");
    };

    if (auto* tasks = tables->GetDataTable<DRTask>())
        for (const DRTask* t : tasks->GetAllDataRows()) {
            checkPair("Task", t->Id(), "Reward1/Num1", t->Reward1(), t->Num1());
            checkPair("Task", t->Id(), "Reward2/Num2", t->Reward2(), t->Num2());
            checkPair("Task", t->Id(), "Reward3/Num3", t->Reward3(), t->Num3());
            if (t->N1() <= 0)
                report("Task", t->Id(),
                       "target N1 " + std::to_string(t->N1()) + " can never be reached fairly");
        }
    if (auto* pays = tables->GetDataTable<DRPay>())
        for (const DRPay* p : pays->GetAllDataRows())
            for (int i = 1; i <= 8; ++i) {
                // Shop slots are checked more strictly than checkPair does: a count of 0 is
                // reported too, since ConvertStoreToAwardData would still list the item.
                const int item = p->GetItem(i), num = p->GetNum(i);
                if (item == 0)
                    continue;
                std::string what = "Item" + std::to_string(i) + "/Num" + std::to_string(i);
                if (!known(item))
                    report("Pay", p->Id(),
                           what + " names item " + std::to_string(item) + ", which the Items table lacks");
                else if (num <= 0)
                    report("Pay", p->Id(),
                           what + " sells item " + std::to_string(item) + " with count " +
                               std::to_string(num));
            }
    if (auto* areas = tables->GetDataTable<DRArea>())
        for (const DRArea* a : areas->GetAllDataRows()) {
            const std::pair<const std::string*, const std::string*> tiers[] = {
                {&a->Star1Item(), &a->Star1Num()},
                {&a->Star2Item(), &a->Star2Num()},
                {&a->Star3Item(), &a->Star3Num()}};
            for (int tier = 0; tier < 3; ++tier) {
                const auto itemParts = splitPlus(*tiers[tier].first);
                const auto countParts = splitPlus(*tiers[tier].second);
                const std::string what = "Star" + std::to_string(tier + 1);
                if (itemParts.size() != countParts.size())
                    report("Area", a->Id(),
                           what + " lists " + std::to_string(itemParts.size()) + " items but " +
                               std::to_string(countParts.size()) + " counts");
                for (std::size_t i = 0; i < itemParts.size(); ++i) {
                    // The flag is needed because parseInt also returns 0 for text it can't read,
                    // while a written 0 is a valid empty entry. An empty cell splits into one
                    // empty part, so it is reported.
                    bool ok = false;
                    const int item = parseInt(itemParts[i], &ok);
                    if (!ok)
                        report("Area", a->Id(),
                               what + "Item part '" + std::string(itemParts[i]) + "' is not an item id");
                    else if (item != 0 && !known(item))
                        report("Area", a->Id(),
                               what + "Item names item " + std::to_string(item) +
                                   ", which the Items table lacks");
                }
            }
            // tierFor tests Star3 before Star2, so with Star2 at 20 and Star3 at 15 a count of 17
            // would take the third tier. Equal thresholds pass.
            if (!(a->Star1() <= a->Star2() && a->Star2() <= a->Star3()))
                report("Area", a->Id(), "star tiers are not in rising order");
        }
    if (auto* revives = tables->GetDataTable<DRResurrection>())
        for (const DRResurrection* r : revives->GetAllDataRows())
            checkPair("Resurrection", r->Id(), "Item/Num", r->Item(), r->Num());
    if (auto* skills = tables->GetDataTable<DRSkills>())
        for (const DRSkills* s : skills->GetAllDataRows())
            checkPair("Skills", s->Id(), "UnlockRewardId/UnlockRewardNum", s->UnlockRewardId(),
                      s->UnlockRewardNum());
    return problems;
}

platform::Color KelvoraUtility::GetLightBugColor(int typeId)
{
    switch (typeId) {
    case 1:
        return {0, 0, 1, 1};
    case 2:
        return {0, 1, 0, 1};
    case 3:
        return {1, 0, 0, 1};
    case 4:
        return {1, 0.7f, 0, 1};
    case 5:
        // The float literals matter: 235 / 255 in whole numbers would be 0 instead of about 0.92.
        return {1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    case 6:
        return {0.7f, 0, 1, 1};
    default:
        return platform::Color::white();
    }
}
