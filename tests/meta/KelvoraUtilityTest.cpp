// Reward lists built from table rows, and the load check of every reward column.
#include "meta/MetaTestSupport.h"
#include "support/GameEntryTestAccess.h"
#include "support/TempFolder.h"

#include "levels/DRArea.h"
#include "levels/DRPay.h"
#include "levels/DRTask.h"
#include "meta/KelvoraUtility.h"

#include <gtest/gtest.h>

namespace {

using Awards = std::vector<AwardItemData>;

// One text row of a table: a leading empty cell, then the cells.
std::string row(std::initializer_list<std::string> cells)
{
    // Each cell goes in behind its own tab, so {"1", "r"} becomes "\t1\tr\n" and the id lands in
    // the second cell.
    std::string s;
    for (const std::string& c : cells)
        s += "\t" + c;
    return s + "\n";
}

// The whole of `table` goes to the parser, while the lookup uses only what follows the first
// underscore: "Task_Conv" is fetched as "Conv". Without an underscore find gives npos, npos + 1
// wraps to 0 and the full name is used. A missing table or row comes back as null, so callers
// assert before they read the row.
template <class T>
const T* parsedRow(platform::DataTableComponent& c, const std::string& table, const std::string& text, int id)
{
    std::string error;
    EXPECT_NE(DataTableExtension::ParseDataTable(c, table, text, &error), nullptr) << error;
    auto* t = c.GetDataTable<T>(table.substr(table.find('_') + 1));
    return t != nullptr ? t->GetDataRow(id) : nullptr;
}

// Only the id and the three pairs of item and count vary between rows; the other cells hold fixed
// values.
std::string taskRow(int id, int r1, int n1, int r2, int n2, int r3, int n3)
{
    auto s = [](int v) { return std::to_string(v); };
    return row({s(id), "1",   s(1000 + id), "T",   "Task.T", "1",   "6", "3", "0", "0",
                s(r1), s(n1), s(r2),        s(n2), s(r3),    s(n3), "0", "0", "0", "1"});
}

// The first tier is open to the caller as lists joined with '+', its star limit fixed at 15. The
// second tier is always 20 of item 1 and 2 of item 2, the third 30 of item 1.
std::string areaRow(int id, const std::string& items1, const std::string& nums1, int star2, int star3)
{
    return row({std::to_string(id), "r", "img", "Area.N", "1", "15", "45", "15", items1, nums1,
                std::to_string(star2), "1+2", "20+2", std::to_string(star3), "1", "30"});
}

} // namespace

TEST(KelvoraUtility, TaskRewardsSkipPairsWithoutACount)
{
    platform::DataTableComponent c;
    std::string text = taskRow(1, 13, 20, 1, 0, 7, 2) + taskRow(2, 0, 5, 0, 0, 0, 0);
    const DRTask* t = parsedRow<DRTask>(c, "Task_Conv", text, 1);
    ASSERT_NE(t, nullptr);
    // The middle pair (1, 0) has no count and drops out; the other two keep their order.
    EXPECT_EQ(KelvoraUtility::ConvertTaskToAwardData(*t), (Awards{{13, 20}, {7, 2}}));
    // The test is on the count: an item 0 with a count stays (the inventory ignores it).
    EXPECT_EQ(KelvoraUtility::ConvertTaskToAwardData(*c.GetDataTable<DRTask>("Conv")->GetDataRow(2)),
              (Awards{{0, 5}}));
}

TEST(KelvoraUtility, ShopContentsPutTheFirstPairLast)
{
    platform::DataTableComponent c;
    std::string text =
        row({"1", "3", "15001", "1", "N", "D", "1.99", "199", "0", "0", "0", "0", "0",  "sku",  "1", "5000",
             "0", "0", "7",     "2", "0", "0", "0",    "0",   "0", "0", "0", "0", "12", "3600", "0", "1"});
    const DRPay* p = parsedRow<DRPay>(c, "Pay_Conv", text, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(KelvoraUtility::ConvertStoreToAwardData(*p), (Awards{{7, 2}, {12, 3600}, {1, 5000}}));
}

TEST(KelvoraUtility, AreaTierByStarsAndItemsOfZeroLeftOut)
{
    platform::DataTableComponent c;
    // The "x" is no number and must yield no award, while its neighbours 2 and 5 keep theirs.
    std::string text = areaRow(1, "2+x+5", "1+1+1", 20, 30);
    const DRArea* a = parsedRow<DRArea>(c, "Area_Conv", text, 1);
    ASSERT_NE(a, nullptr);
    struct Case
    {
        int stars;
        Awards expected;
    } cases[] = {
        {5, {{2, 1}, {5, 1}}}, // below Star1 still takes the first tier
        {19, {{2, 1}, {5, 1}}}, {20, {{1, 20}, {2, 2}}}, {29, {{1, 20}, {2, 2}}}, {30, {{1, 30}}},
    };
    // A limit belongs to the tier it opens: 19 stars still take the first, 20 the second, 29 the
    // second, 30 the third.
    for (const Case& k : cases)
        EXPECT_EQ(KelvoraUtility::ConvertAreaAwardToAwardData(k.stars, *a), k.expected)
            << k.stars << " stars";
}

TEST(KelvoraUtility, TableCheckNamesFileRowAndReason)
{
    platform::DataTableComponent c;
    std::string error;
    ASSERT_NE(DataTableExtension::ParseDataTable(c, "Items", readShippedTable("Items"), &error), nullptr);
    // Row 1 is sound in both this table and the next, so exactly one problem may come from each.
    ASSERT_NE(DataTableExtension::ParseDataTable(
                  c, "Task", taskRow(1, 13, 20, 1, 100, 0, 0) + taskRow(2, 99, 5, 0, 0, 0, 0), &error),
              nullptr)
        << error;
    ASSERT_NE(
        DataTableExtension::ParseDataTable(
            c, "Area", areaRow(1, "1+2", "300+1", 30, 39) + areaRow(2, "1+2+5", "300+1", 30, 39), &error),
        nullptr)
        << error;
    // The check reads its tables through GameEntry, which now points at a local. Clear() runs
    // before the first assertion on the result, as a failed ASSERT leaves the test at once and
    // would keep that pointer after `c` is gone.
    GameEntryTestAccess::SetDataTable(&c);
    const std::vector<std::string> problems = KelvoraUtility::CheckAwardTables();
    GameEntryTestAccess::Clear();
    ASSERT_EQ(problems.size(), 2u) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0],
              "Assets/GameMain/DataTables/Task.txt row 2: Reward1/Num1 names item 99, which the Items "
              "table lacks");
    EXPECT_EQ(problems[1], "Assets/GameMain/DataTables/Area.txt row 2: Star1 lists 3 items but 2 counts");
}

TEST(KelvoraUtility, ShippedTablesPassTheCheck)
{
    TempFolder save;
    MetaComponents m(save.path());
    EXPECT_EQ(KelvoraUtility::CheckAwardTables(), std::vector<std::string>{});
}
