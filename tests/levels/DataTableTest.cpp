/*
 * Checks the row classes, tables and loaders of the data table module through their text form and
 * their byte form. Most tests parse an inline string into one row or one table, then compare
 * accessor values or look for a fragment of the error text. The loading tests start with an
 * injected asset loader that records requests and go on to registered resource and event
 * components. The test of the shipped tables parses every name from GameTableNames into one
 * component and then checks ids across tables and enums. In the text form cells are split at tabs
 * and a data row starts with a tab, so column 0 is empty and the id is column 1.
 */
#include "levels/DRArea.h"
#include "levels/DRFirstGuide.h"
#include "levels/DRItems.h"
#include "levels/DRMusic.h"
#include "levels/DRPay.h"
#include "levels/DRResurrection.h"
#include "levels/DRScene.h"
#include "levels/DRScore.h"
#include "levels/DRSkills.h"
#include "levels/DRSound.h"
#include "levels/DRTask.h"
#include "levels/DRUIForm.h"
#include "levels/DRUISound.h"
#include "levels/DataTableExtension.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/GameFrameworkException.h"
#include "platform/framework/ResourceComponent.h"
#include "shell/SharedTypes.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

using platform::DataTable;
using platform::DataTableComponent;
using platform::DataTableUtility;

namespace {

// Binary mode hands line breaks and a byte order mark to the parser as they are stored. A file
// that can't be opened gives an empty string, which the caller must check for.
std::string readTable(const std::string& name)
{
    std::ifstream in(std::string(MARBLE_SOURCE_ASSETS) + "/GameMain/DataTables/" + name + ".txt",
                     std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Keeps the order of GetAllDataRows, so comparing the result with a literal vector checks row
// order as well as the ids themselves.
template <class T> std::vector<int> ids(const DataTable<T>& table)
{
    std::vector<int> out;
    for (const T* row : table.GetAllDataRows())
        out.push_back(row->Id());
    return out;
}

// Turns a cell such as 600+1 into {600, 1}. A part that isn't an integer becomes 0 instead of
// being dropped, so the size still counts the parts. An empty cell gives an empty list, because
// getline finds nothing to read.
std::vector<int> plusList(const std::string& s)
{
    std::vector<int> out;
    std::stringstream ss(s);
    std::string part;
    while (std::getline(ss, part, '+'))
        out.push_back(DataTableUtility::ParseInt(part).value_or(0));
    return out;
}

// Returns the text of a thrown GameFrameworkException. A call that doesn't throw gives the
// fallback string, which then shows up in the failed comparison. Exceptions of other types pass
// through to the test framework.
std::string messageOf(const std::function<void()>& fn)
{
    try {
        fn();
    } catch (const platform::GameFrameworkException& e) {
        return e.what();
    }
    return "(no exception)";
}

// Has no line break, so it serves both as a single row for ParseDataRow and as the whole text of a
// one-row table. Its cells are the empty column 0, id 7, the remark, type 2, the name and score
// 20.
const char* kScoreRow = "\t7\tice cover\t2\tIceBall\t20";

} // namespace

TEST(DataTableTest, LineRules)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::vector<int> ids;
    };
    // The expected ids show which lines count as rows. Row 3 in the comment case stands behind a #
    // and must disappear, and the byte order mark must not hide the # that follows it. In the case
    // with empty lines \r\n and \n are mixed within one text.
    const Case cases[] = {
        {"LF", "#\theader\n\t1\tr\t2\ta\t10\n\t2\tr\t2\tb\t20\n", {1, 2}},
        {"CRLF", "#\theader\r\n\t1\tr\t2\ta\t10\r\n\t2\tr\t2\tb\t20\r\n", {1, 2}},
        {"lone CR", "#\theader\r\t1\tr\t2\ta\t10\r\t2\tr\t2\tb\t20\r", {1, 2}},
        {"no break at the end", "\t1\tr\t2\ta\t10\n\t2\tr\t2\tb\t20", {1, 2}},
        {"empty lines", "\n\n\t1\tr\t2\ta\t10\r\n\r\n\n\t2\tr\t2\tb\t20\n\n", {1, 2}},
        {"comment lines anywhere", "#x\n\t1\tr\t2\ta\t10\n#\t3\tr\t2\tc\t30\n\t2\tr\t2\tb\t20\n", {1, 2}},
        {"byte order mark", "\xEF\xBB\xBF#\theader\n\t1\tr\t2\ta\t10\n", {1}},
    };
    for (const auto& c : cases) {
        // A new table for each case keeps the result independent of what ParseText does with rows
        // that are already present.
        DataTable<DRScore> table("");
        std::string error;
        ASSERT_TRUE(table.ParseText(c.text, &error)) << c.what << ": " << error;
        EXPECT_EQ(ids(table), c.ids) << c.what;
    }
}

TEST(DataTableTest, CellRules)
{
    // Four tabs make five cells: empty cells are kept, even the one after the last tab, and the
    // quotes around x are gone.
    EXPECT_EQ(DataTableUtility::SplitCells("\t1\t\t\"x\"\t"),
              (std::vector<std::string_view>{"", "1", "", "x", ""}));
    // Both quotes at each end are removed, not just one pair.
    EXPECT_EQ(DataTableUtility::TrimQuotes("\"\"Fenwold\"\""), "Fenwold");
    EXPECT_EQ(DataTableUtility::TrimQuotes("say \"hi\" now"), "say \"hi\" now"); // inner quotes stay
    EXPECT_EQ(DataTableUtility::TrimQuotes(" \"a\" "), " \"a\" ");               // nothing else is trimmed
    EXPECT_EQ(DataTableUtility::TrimQuotes("\"\""), "");

    // Surrounding spaces and one leading sign are accepted. The range is that of a 32 bit integer:
    // -2147483648 passes, while 2147483648 is in the refused list below.
    EXPECT_EQ(DataTableUtility::ParseInt(" 42 "), 42);
    EXPECT_EQ(DataTableUtility::ParseInt("+7"), 7);
    EXPECT_EQ(DataTableUtility::ParseInt("-2147483648"), -2147483648LL);
    // A bad cell gives no value rather than 0 or the digits read so far, so 12a is not taken as
    // 12. That lets a row tell a real 0 from a cell it couldn't read.
    for (const char* bad : {"", " ", "4 2", "12a", "0x10", "1.0", "2147483648", "--1", "+-1"})
        EXPECT_FALSE(DataTableUtility::ParseInt(bad).has_value()) << bad;
    // 0.25, -3 and 100 have exact binary forms, so plain equality is enough here.
    EXPECT_EQ(DataTableUtility::ParseFloat(" 0.25"), 0.25f);
    EXPECT_EQ(DataTableUtility::ParseFloat("-3"), -3.0f);
    EXPECT_EQ(DataTableUtility::ParseFloat("1e2"), 100.0f);
    // strtof would accept nan and inf and would read the 1.5 out of 1.5x; this parser must refuse
    // all three, and a decimal comma too.
    for (const char* bad : {"", "1,5", "nan", "inf", "1.5x", "."})
        EXPECT_FALSE(DataTableUtility::ParseFloat(bad).has_value()) << bad;
    // Letter case and surrounding spaces don't matter, but the words must be true or false: 1 and
    // yes are refused.
    EXPECT_EQ(DataTableUtility::ParseBool("TRUE"), true);
    EXPECT_EQ(DataTableUtility::ParseBool(" false "), false);
    EXPECT_FALSE(DataTableUtility::ParseBool("1").has_value());
    EXPECT_FALSE(DataTableUtility::ParseBool("yes").has_value());
}

// Under a locale with a decimal comma the C functions stop reading 0.75 at the dot and return 0.
// The row must still read 0.75 while such a locale is active.
TEST(DataTableTest, NumbersIgnoreTheProcessLocale)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The name is copied at once, because a later setlocale call may overwrite the storage behind
    // the returned pointer.
    std::string saved = previous ? previous : "C";
    // The French locale is tried if the German one can't be set. When both calls fail the locale
    // is unchanged, so skipping here leaves nothing to restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma installed";
    DRSound row;
    // The outcome is stored rather than asserted on the spot, since a failed ASSERT returns from
    // the test and would jump over the restore in the next statement.
    bool ok = row.ParseDataRow("\t10001\tclick\tclick\t3\tFalse\t0.75\t0.5\t100", nullptr);
    // The locale belongs to the whole process, so it goes back before anything is checked;
    // otherwise later tests would run with the decimal comma.
    std::setlocale(LC_ALL, saved.c_str());
    ASSERT_TRUE(ok);
    EXPECT_EQ(row.Volume(), 0.75f);
}

TEST(DataTableTest, RemarkColumnAndEmptyColumns)
{
    DRScore score;
    ASSERT_TRUE(score.ParseDataRow(kScoreRow, nullptr));
    EXPECT_EQ(score.Id(), 7);
    EXPECT_EQ(score.Type(), 2); // column 3: column 2 is the remark
    EXPECT_EQ(score.Name(), "IceBall");
    EXPECT_EQ(score.Score(), 20);

    DRItems item; // no remark column: column 2 is data
    // Without a remark the cells are id 11, name, price 180 and type 3. The two further cells are
    // ignored, so surplus columns don't make a row fail.
    ASSERT_TRUE(item.ParseDataRow("\t11\tLife\t180\t3\textra\tcolumns", nullptr));
    EXPECT_EQ(item.Name(), "Life");
    EXPECT_EQ(item.Price(), 180);
    EXPECT_EQ(item.ItemType(), 3);

    DRMusic music; // an empty string cell is a value
    // The id is in quotes and must still read as 1, so the quotes come off before the integer is
    // parsed. The cells after it are empty, which is an error for a number but not for a string.
    ASSERT_TRUE(music.ParseDataRow("\t\"1\"\t\t", nullptr));
    EXPECT_EQ(music.Id(), 1);
    EXPECT_EQ(music.AssetName(), "");

    DRUIForm form;
    ASSERT_TRUE(form.ParseDataRow("\t106\tpause\t\"PauseForm\"\tPop\tfalse\tTRUE", nullptr));
    EXPECT_EQ(form.AssetName(), "PauseForm");
    EXPECT_FALSE(form.AllowMultiInstance());
    EXPECT_TRUE(form.PauseCoveredUIForm());
}

// One bad row refuses the whole table. The first and last cases start with a good row, and the
// count must still be 0, so no half-filled table is left behind.
TEST(DataTableTest, BadRowsFailTheWholeTable)
{
    struct Case
    {
        const char* what;
        std::string text;
        const char* inError;
    };
    const Case cases[] = {
        {"too few columns", "\t1\tr\t2\ta\t10\n\t2\tr\t2\tb\n", "line 2"},
        {"bad integer", "\t1\tr\ttwo\ta\t10\n", "'two' is not an integer"},
        {"empty id", "\t\tr\t2\ta\t10\n", "is not an integer"},
        {"repeated id", "\t1\tr\t2\ta\t10\n\t1\tr\t2\tb\t20\n", "id 1 appears more than once"},
    };
    for (const auto& c : cases) {
        DataTable<DRScore> table("");
        std::string error;
        EXPECT_FALSE(table.ParseText(c.text, &error)) << c.what;
        // Looks for a fragment, so the wording around it can change without breaking the test.
        EXPECT_NE(error.find(c.inError), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(table.Count(), 0) << c.what;
    }
    DRSound sound;
    std::string error;
    // The fifth column must be a boolean, and maybe is neither word. In the second row below that
    // cell is valid and the decimal comma in 1,0 makes the row fail instead.
    EXPECT_FALSE(sound.ParseDataRow("\t10001\tclick\tclick\t3\tmaybe\t1\t0\t100", &error));
    EXPECT_NE(error.find("True or False"), std::string::npos);
    EXPECT_FALSE(sound.ParseDataRow("\t10001\tclick\tclick\t3\tTrue\t1,0\t0\t100", &error));
}

// In the byte form a file is a run of rows, each preceded by its length. Fields carry no names or
// type marks, so they must be written in exactly the order in which the row class reads them.
TEST(DataTableTest, ByteForm)
{
    // Field order of a score row: id, type, name, score. The remark column of the text form has no
    // counterpart here.
    auto scoreRow = [](int id, int type, const std::string& name, int points) {
        std::string row;
        DataTableUtility::Write7BitEncodedInt(row, id);
        DataTableUtility::Write7BitEncodedInt(row, type);
        DataTableUtility::WriteString(row, name);
        DataTableUtility::Write7BitEncodedInt(row, points);
        return row;
    };
    std::string file;
    for (const auto& row : {scoreRow(1, 2, "NormalBall", 10), scoreRow(27, 6, "Ace", -500)}) {
        // The length goes in front of the row as a 7 bit encoded integer and counts the row's own
        // bytes, not the length prefix.
        DataTableUtility::Write7BitEncodedInt(file, static_cast<int>(row.size()));
        file += row;
    }
    DataTable<DRScore> table("");
    std::string error;
    ASSERT_TRUE(DataTableComponent::ParseBytes(table, file, &error)) << error;
    ASSERT_EQ(ids(table), (std::vector<int>{1, 27}));
    EXPECT_EQ(table.GetDataRow(27)->Name(), "Ace");
    EXPECT_EQ(table.GetDataRow(27)->Score(), -500);

    // A negative integer takes five bytes and reads back unchanged.
    std::string neg;
    DataTableUtility::Write7BitEncodedInt(neg, -1);
    // -1 is 32 set bits. Taken seven at a time they fill four bytes, each FF because the top bit
    // says that more follows; the remaining four bits make the last byte 0F.
    EXPECT_EQ(neg, std::string("\xFF\xFF\xFF\xFF\x0F", 5));

    DRSound sound;
    std::string row;
    // Field order of a sound row: id, asset name, priority, loop, volume, one more float, maximum
    // distance.
    DataTableUtility::Write7BitEncodedInt(row, 10002);
    DataTableUtility::WriteString(row, "hit_ball");
    DataTableUtility::Write7BitEncodedInt(row, -7);
    DataTableUtility::WriteBool(row, true);
    DataTableUtility::WriteFloat(row, 0.8f);
    DataTableUtility::WriteFloat(row, 0.0f);
    DataTableUtility::WriteFloat(row, 100.5f);
    // Bytes after the last field are skipped, just as surplus text columns are.
    row += "ignored tail";
    auto* bytes = reinterpret_cast<const std::uint8_t*>(row.data());
    ASSERT_TRUE(sound.ParseDataRow(bytes, 0, row.size(), &error)) << error;
    EXPECT_EQ(sound.Id(), 10002);
    EXPECT_EQ(sound.AssetName(), "hit_ball");
    EXPECT_EQ(sound.Priority(), -7);
    EXPECT_TRUE(sound.Loop());
    // 0.8 has no exact binary form, but the same float is written and read back, so equality holds
    // without a tolerance.
    EXPECT_EQ(sound.Volume(), 0.8f);
    EXPECT_EQ(sound.MaxDistance(), 100.5f);

    struct Case
    {
        const char* what;
        std::string bytes;
        const char* error;
    };
    // Five bytes with the top bit set ask for a sixth, more than a 32 bit value can need. The
    // string case holds id 1, type 2 and a length of 9 with three bytes left; its literal is split
    // because the hex escape would otherwise take a, b and c as further digits. In the last case
    // 01 completes the id, so reading fails at the type.
    const Case cases[] = {
        {"sixth byte", std::string("\x80\x80\x80\x80\x80\x01", 6), "7 bit encoded int is invalid."},
        {"cut integer", std::string("\x80", 1), "the bytes end inside an integer"},
        {"string past the row",
         std::string("\x01\x02\x09"
                     "abc",
                     6),
         "does not fit the row"},
        {"missing fields", std::string("\x01", 1), "the bytes end inside an integer"},
    };
    for (const auto& c : cases) {
        DRScore s;
        std::string why;
        EXPECT_FALSE(
            s.ParseDataRow(reinterpret_cast<const std::uint8_t*>(c.bytes.data()), 0, c.bytes.size(), &why))
            << c.what;
        EXPECT_NE(why.find(c.error), std::string::npos) << c.what << ": " << why;
    }
    {
        DRScore s;
        std::string why;
        const std::string sixth("\x80\x80\x80\x80\x80\x01", 6);
        EXPECT_FALSE(
            s.ParseDataRow(reinterpret_cast<const std::uint8_t*>(sixth.data()), 0, sixth.size(), &why));
        // The loop above accepts the message as part of a longer text. Here the whole text must
        // match, so nothing may be put before or after it.
        EXPECT_EQ(why, "7 bit encoded int is invalid.");
    }
    DataTable<DRScore> broken("");
    // 0x20 announces a row of 32 bytes, but one byte follows.
    EXPECT_FALSE(DataTableComponent::ParseBytes(broken, std::string("\x20\x01", 2),
                                                &error)); // row longer than the file
}

// Numbered columns can be read by id, counted from 1, or by index, counted from 0. Both forms must
// refuse values outside their range with a message that names the method.
TEST(DataTableTest, LookupArraysAndTheirErrors)
{
    DRArea area;
    ASSERT_TRUE(
        area.ParseDataRow("\t2\tisland\timg\tname\t16\t35\t60\t20\t1+2\t600+1\t40\t1\t2\t52\t5\t1", nullptr));
    EXPECT_EQ(area.StarCount(), 3);
    // The same argument means different columns: id 2 is the second star, 40, and index 2 is the
    // third, 52.
    EXPECT_EQ(area.GetStar(2), 40);
    EXPECT_EQ(area.GetStarAt(2), 52);

    std::string pay = "\t1\t1\t12001\t1\tName\tDes\t1.99\t199\t1\t0\t4\t1\t0\tsku";
    // Appends eight pairs of item k and number 10 * k, so GetNum(8) is 80. The two cells added
    // after the loop close the row, and the last of them is the icon index 2.
    for (int k = 1; k <= 8; ++k)
        pay.append("\t").append(std::to_string(k)).append("\t").append(std::to_string(k * 10));
    pay += "\t1\t2";
    DRPay payRow;
    ASSERT_TRUE(payRow.ParseDataRow(pay, nullptr));
    EXPECT_EQ(payRow.GetItem(1), payRow.Item1());
    EXPECT_EQ(payRow.GetItemAt(0), payRow.Item1());
    EXPECT_EQ(payRow.GetNum(8), 80);
    EXPECT_EQ(payRow.ItemCount(), 8);
    EXPECT_EQ(payRow.ShowIconIndex(), 2);

    DRTask task;
    // Columns 8 to 10 hold the N values 3, 4 and 5. Reward and number pairs follow: 13 with 20, 1
    // with 100, then 0 with 0. The last cell is the parameter 1.
    ASSERT_TRUE(task.ParseDataRow(
        "\t1\t1\t1001\tname\tTask.X\t1\t6\t3\t4\t5\t13\t20\t1\t100\t0\t0\t0\t0\t0\t1", nullptr));
    EXPECT_EQ(task.GetN(1), 3);
    EXPECT_EQ(task.GetNAt(2), 5);
    EXPECT_EQ(task.GetReward(2), 1);
    EXPECT_EQ(task.GetNum(2), 100);
    EXPECT_EQ(task.Parameters(), 1);

    // The arguments lie just outside the valid range: 0 and one past the count for ids, -1 and the
    // count itself for indexes. With eight items, id 9 and index 8 are the first ones refused at
    // the upper end.
    const std::pair<std::function<void()>, std::string> errors[] = {
        {[&] { area.GetStar(4); }, "GetStar with invalid id '4'."},
        {[&] { area.GetStarAt(3); }, "GetStarAt with invalid index '3'."},
        {[&] { area.GetStarAt(-1); }, "GetStarAt with invalid index '-1'."},
        {[&] { payRow.GetItem(9); }, "GetItem with invalid id '9'."},
        {[&] { payRow.GetItemAt(8); }, "GetItemAt with invalid index '8'."},
        {[&] { payRow.GetNum(0); }, "GetNum with invalid id '0'."},
        {[&] { payRow.GetNumAt(8); }, "GetNumAt with invalid index '8'."},
        {[&] { task.GetN(4); }, "GetN with invalid id '4'."},
        {[&] { task.GetNAt(3); }, "GetNAt with invalid index '3'."},
        {[&] { task.GetReward(0); }, "GetReward with invalid id '0'."},
        {[&] { task.GetRewardAt(3); }, "GetRewardAt with invalid index '3'."},
        {[&] { task.GetNum(4); }, "GetNum with invalid id '4'."},
        {[&] { task.GetNumAt(-1); }, "GetNumAt with invalid index '-1'."},
    };
    for (const auto& [call, message] : errors)
        EXPECT_EQ(messageOf(call), message);
}

// A table name is a row type, optionally followed by an underscore and a name for that table, so
// Score_Hard is the DRScore table called Hard. An empty name, a second underscore or an unknown
// type returns false before an asset is requested.
TEST(DataTableTest, TableNamesSelectTheRowType)
{
    DataTableComponent component;
    std::vector<std::string> requested;
    // This loader drops the completion callback, so no load finishes. The HasDataTable checks
    // below therefore show that a table exists from the moment its load starts. Priority 100 is
    // what the extension passes on, as its callers here give none.
    component.SetAssetLoader([&](const std::string& asset, int priority, DataTableComponent::AssetLoadDone) {
        EXPECT_EQ(priority, 100);
        requested.push_back(asset);
    });
    EXPECT_FALSE(DataTableExtension::LoadDataTable(component, "", "a", nullptr));
    EXPECT_FALSE(DataTableExtension::LoadDataTable(component, "Score_A_B", "a", nullptr));
    EXPECT_FALSE(DataTableExtension::LoadDataTable(component, "Nothing", "a", nullptr));
    EXPECT_TRUE(requested.empty());
    EXPECT_TRUE(DataTableExtension::LoadDataTable(component, "Score", "score.txt", nullptr));
    EXPECT_TRUE(DataTableExtension::LoadDataTable(component, "Score_Hard", "hard.txt", nullptr));
    EXPECT_EQ(requested, (std::vector<std::string>{"score.txt", "hard.txt"}));
    EXPECT_TRUE(component.HasDataTable<DRScore>());
    EXPECT_TRUE(component.HasDataTable<DRScore>("Hard"));
    EXPECT_FALSE(component.HasDataTable<DRArea>());
}

TEST(DataTableTest, AsynchronousLoadReportsSuccessAndFailure)
{
    DataTableComponent component;
    // Keeping the callbacks lets the test decide when each asset arrives and with what result: a
    // success flag, the content and an error text.
    std::vector<std::pair<std::string, DataTableComponent::AssetLoadDone>> pending;
    component.SetAssetLoader([&](const std::string& asset, int, DataTableComponent::AssetLoadDone done) {
        pending.emplace_back(asset, std::move(done));
    });
    std::vector<DataTableComponent::LoadResult> results;
    component.SetLoadObserver([&](const DataTableComponent::LoadResult& r) { results.push_back(r); });

    int token = 0;
    component.LoadDataTable<DRScore>("", "Score.txt", &token);
    component.LoadDataTable<DRItems>("", "Items.txt", &token);
    component.LoadDataTable<DRMusic>("", "Music.txt", &token);
    EXPECT_TRUE(results.empty()); // nothing before the asset arrives
    ASSERT_EQ(pending.size(), 3u);
    pending[0].second(true, kScoreRow, "");
    // The asset arrives, but its price cell says cheap. A parse error must reach the observer as a
    // failed load, with the line in its message.
    pending[1].second(true, "\t1\tGoldCoins\tcheap\t2\n", "");
    pending[2].second(false, "", "file not found");

    ASSERT_EQ(results.size(), 3u);
    EXPECT_TRUE(results[0].success);
    // The user data pointer comes back unchanged, so a caller can recognise its own request by
    // address.
    EXPECT_EQ(results[0].userData, &token);
    EXPECT_EQ(component.GetDataTable<DRScore>()->GetDataRow(7)->Score(), 20);
    EXPECT_FALSE(results[1].success);
    EXPECT_EQ(results[1].assetPath, "Items.txt");
    EXPECT_NE(results[1].errorMessage.find("line 1"), std::string::npos) << results[1].errorMessage;
    EXPECT_FALSE(results[2].success);
    EXPECT_NE(results[2].errorMessage.find("file not found"), std::string::npos);

    // A table destroyed while loading is reported, not filled.
    component.LoadDataTable<DRArea>("", "Area.txt", nullptr);
    component.DestroyDataTable<DRArea>();
    pending.back().second(true, "", "");
    EXPECT_FALSE(results.back().success);
}

// The table component is given no loader and no reference to the other components; the registry is
// the one link the test sets up between them.
TEST(DataTableTest, LoadThroughTheResourceModuleRaisesTheFrameworkEvents)
{
    platform::EventComponent events;
    platform::ResourceComponent resource;
    resource.SetAssetsRoot(MARBLE_SOURCE_ASSETS);
    platform::ComponentRegistry::Register(&events);
    platform::ComponentRegistry::Register(&resource);

    std::vector<std::string> succeeded, failed;
    std::vector<void*> tokens;
    auto onSuccess = platform::EventHandler::make(&succeeded, 1, [&](void*, platform::GameEventArgs& e) {
        // The cast relies on the handler being subscribed under this type's EventId below.
        // Subscribing it under another id would make the cast invalid.
        auto& ne = static_cast<platform::LoadDataTableSuccessEventArgs&>(e);
        succeeded.push_back(ne.DataTableAssetName);
        tokens.push_back(ne.UserData);
    });
    auto onFailure = platform::EventHandler::make(&failed, 2, [&](void*, platform::GameEventArgs& e) {
        auto& ne = static_cast<platform::LoadDataTableFailureEventArgs&>(e);
        failed.push_back(ne.DataTableAssetName + " | " + ne.ErrorMessage);
    });
    events.Subscribe(platform::LoadDataTableSuccessEventArgs::EventId, onSuccess);
    events.Subscribe(platform::LoadDataTableFailureEventArgs::EventId, onFailure);

    DataTableComponent tables;
    int token = 0;
    ASSERT_TRUE(
        DataTableExtension::LoadDataTable(tables, "Score", "Assets/GameMain/DataTables/Score.txt", &token));
    ASSERT_TRUE(DataTableExtension::LoadDataTable(tables, "Area",
                                                  "Assets/GameMain/DataTables/NoSuchTable.txt", &token));
    // The resource component is updated before the events, so what a frame has loaded can be
    // reported in the same pass. The fixed number of frames means that a load which doesn't finish
    // fails the checks below instead of hanging the test.
    for (int frame = 0; frame < 4; ++frame) {
        resource.Update(1.0f / 60, 1.0f / 60);
        events.Update();
    }
    platform::ComponentRegistry::Unregister(&resource);
    platform::ComponentRegistry::Unregister(&events);

    EXPECT_EQ(succeeded, std::vector<std::string>{"Assets/GameMain/DataTables/Score.txt"});
    EXPECT_EQ(tokens, std::vector<void*>{&token});
    EXPECT_EQ(tables.GetDataTable<DRScore>()->Count(), 27);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("NoSuchTable.txt | "), std::string::npos) << failed[0];
    // The previous check finds the path and separator; the greater length shows that an error
    // message follows them.
    EXPECT_GT(failed[0].size(), std::string("Assets/GameMain/DataTables/NoSuchTable.txt | ").size());
}

TEST(DataTableTest, ShippedTablesParse)
{
    DataTableComponent c;
    for (const auto& name : DataTableExtension::GameTableNames()) {
        std::string text = readTable(name), error;
        // A file that can't be read shows up as empty text and ends the test with the table's
        // name.
        ASSERT_FALSE(text.empty()) << name;
        EXPECT_NE(DataTableExtension::ParseDataTable(c, name, text, &error), nullptr)
            << name << ": " << error;
    }
    // One table per name in the list, so adding a game table means changing this number.
    EXPECT_EQ(c.Count(), 13);

    EXPECT_EQ(c.GetDataTable<DRMusic>()->Count(), 3);
    EXPECT_NE(c.GetDataTable<DRMusic>()->GetDataRow(1), nullptr); // the menu plays music 1
    EXPECT_EQ(c.GetDataTable<DRScene>()->GetDataRow(1)->AssetName(), "Main");

    const auto& sounds = *c.GetDataTable<DRSound>();
    ASSERT_EQ(sounds.Count(), 50);
    // Ids must run from 10001 to 10050 without a gap and in file order, because row i is compared
    // with 10001 + i.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(sounds.GetAllDataRows()[static_cast<std::size_t>(i)]->Id(), 10001 + i);
    // Enum values are used directly as row ids, here and for UIFormId below. Renumbering the enum
    // or the table alone would make the game pick another row.
    EXPECT_EQ(sounds.GetDataRow(static_cast<int>(SoundType::Click))->AssetName(), "click");
    EXPECT_EQ(sounds.GetDataRow(static_cast<int>(SoundType::HitBall))->AssetName(), "hit_ball");
    EXPECT_EQ(sounds.GetDataRow(static_cast<int>(SoundType::GetStar))->AssetName(), "get_star");

    const auto& forms = *c.GetDataTable<DRUIForm>();
    EXPECT_EQ(forms.Count(), 24);
    const std::set<std::string> groups = {"Main", "Pop", "Guide", "Loading"};
    for (const auto* f : forms.GetAllDataRows())
        EXPECT_TRUE(groups.count(f->UIGroupName())) << f->Id();
    // The enum name and the asset name differ for this form; the id is what ties them together.
    EXPECT_EQ(forms.GetDataRow(static_cast<int>(UIFormId::ReviveForm))->AssetName(), "GameResurrectionForm");
    EXPECT_EQ(forms.GetDataRow(static_cast<int>(UIFormId::MenuForm))->UIGroupName(), "Main");
    EXPECT_EQ(forms.GetDataRow(static_cast<int>(UIFormId::LoadingForm))->UIGroupName(), "Loading");
    EXPECT_EQ(forms.GetDataRow(static_cast<int>(UIFormId::FirstGuideForm))->UIGroupName(), "Guide");
    EXPECT_FALSE(forms.GetDataRow(static_cast<int>(UIFormId::PauseForm))->AllowMultiInstance());

    EXPECT_EQ(ids(*c.GetDataTable<DRSkills>()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    std::set<int> unlockLevels;
    for (const auto* s : c.GetDataTable<DRSkills>()->GetAllDataRows()) {
        // Skills with a condition of 0 or less are left out, so several may share that value. For
        // the rest, insert reports false on a repeated level.
        if (s->Condition() > 0) {
            EXPECT_TRUE(unlockLevels.insert(s->Condition()).second)
                << "two boosters unlock on " << s->Condition();
        }
    }

    std::vector<int> scoreIds;
    for (int i = 1; i <= 27; ++i)
        scoreIds.push_back(i);
    EXPECT_EQ(ids(*c.GetDataTable<DRScore>()), scoreIds);
    for (int combo = 2; combo <= 6; ++combo)
        EXPECT_EQ(c.GetDataTable<DRScore>()->GetDataRow(combo)->Type(), 4);

    const auto& items = *c.GetDataTable<DRItems>();
    ASSERT_EQ(items.Count(), 13);
    // Item ids start at 1 and the array at 0, so id 11 is compared with element 10, which is 3.
    const int categories[] = {2, 0, 0, 0, 0, 0, 0, 1, 1, 1, 3, 5, 4};
    for (int id = 1; id <= 13; ++id)
        EXPECT_EQ(items.GetDataRow(id)->ItemType(), categories[id - 1]) << id;

    const std::set<int> products = {12001, 13001, 14001, 11001, 11002, 11003, 11004,
                                    11005, 11006, 15001, 15002, 15003, 15004, 15005};
    int daily = 0, weekly = 0;
    std::set<int> skus;
    for (const auto* p : c.GetDataTable<DRPay>()->GetAllDataRows()) {
        // A comparison adds 0 or 1, so this counts the rows whose limit is 1; the next line does
        // the same for 2.
        daily += p->Limit() == 1;
        weekly += p->Limit() == 2;
        EXPECT_TRUE(products.count(p->Sku_Id())) << p->Id();
        skus.insert(p->Sku_Id());
        EXPECT_GE(p->ItemType(), 0);
        EXPECT_LE(p->ItemType(), 3);
        // Item 0 marks an unused slot. Any other value must be the id of a row in the items table.
        for (int k = 1; k <= 8; ++k)
            EXPECT_TRUE(p->GetItem(k) == 0 || items.HasDataRow(p->GetItem(k))) << p->Id();
    }
    EXPECT_EQ(daily, 1);
    EXPECT_EQ(weekly, 1);
    // The check in the loop refuses ids outside the list; this equality also requires every listed
    // id to appear in some row.
    EXPECT_EQ(skus, products);

    const auto& revive = *c.GetDataTable<DRResurrection>();
    ASSERT_EQ(revive.Count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(revive.GetAllDataRows()[static_cast<std::size_t>(i)]->Times(), i + 1);

    const auto& areas = *c.GetDataTable<DRArea>();
    ASSERT_EQ(areas.Count(), 6);
    // Each range starts one level after the previous one ends, so levels 1 to 140 are covered
    // without gaps or overlaps.
    const int ranges[6][2] = {{1, 15}, {16, 35}, {36, 60}, {61, 85}, {86, 110}, {111, 140}};
    for (int i = 0; i < 6; ++i) {
        const DRArea* a = areas.GetAllDataRows()[static_cast<std::size_t>(i)];
        EXPECT_EQ(a->Id(), i + 1);
        EXPECT_EQ(a->MinLv(), ranges[i][0]);
        EXPECT_EQ(a->MaxLv(), ranges[i][1]);
        EXPECT_LT(a->Star1(), a->Star2());
        EXPECT_LT(a->Star2(), a->Star3());
        // A level gives at most three stars, so the highest threshold must be reachable: area 1
        // has 15 levels and can't ask for more than 45.
        EXPECT_LE(a->Star3(), (a->MaxLv() - a->MinLv() + 1) * 3);
        // Items and numbers are parallel lists: 1+2 with 600+1 gives two of each. A different
        // length would leave a reward without its number.
        EXPECT_EQ(plusList(a->Star1Item()).size(), plusList(a->Star1Num()).size());
        EXPECT_EQ(plusList(a->Star2Item()).size(), plusList(a->Star2Num()).size());
        EXPECT_EQ(plusList(a->Star3Item()).size(), plusList(a->Star3Num()).size());
    }

    std::map<int, int> tasksByKind;
    std::set<int> boxes;
    for (const auto* t : c.GetDataTable<DRTask>()->GetAllDataRows()) {
        ++tasksByKind[t->Tasktype()];
        if (t->Type() == 2)
            boxes.insert(t->Taskid());
    }
    // Indexing the map creates a 0 for a kind that has no task, so the comparison fails with a
    // message instead of throwing.
    for (int kind : {1, 2, 6, 7, 9, 11, 12, 13, 15, 16})
        EXPECT_GE(tasksByKind[kind], 1) << "no task for achievement " << kind;
    EXPECT_EQ(tasksByKind[1], 1); // exactly one advert task
    EXPECT_EQ(boxes, (std::set<int>{1201, 1202, 1203, 1204}));

    std::set<int> guideLevels;
    // The table has 24 rows with ids between 0 and 36, so gaps in the ids are allowed. A level may
    // have one guide at most, and 140 is the last level of the last area.
    for (const auto* g : c.GetDataTable<DRFirstGuide>()->GetAllDataRows()) {
        EXPECT_GE(g->Id(), 0);
        EXPECT_LE(g->Id(), 36);
        EXPECT_TRUE(guideLevels.insert(g->LevelId()).second) << "two guides on level " << g->LevelId();
        EXPECT_LE(g->LevelId(), 140);
    }
    EXPECT_EQ(c.GetDataTable<DRFirstGuide>()->Count(), 24);
}

// Tables no game could run on are refused with their reason: the preload then stops with a start-up
// error instead of asking for two billion level files or playing on without areas.
TEST(DataTableTest, NonsenseTablesAreRefusedWithTheReason)
{
    struct Case
    {
        const char* file;
        const char* reason;
    };
    // An empty file and one holding nothing but comments must give the same reason, since comment
    // lines don't count as rows.
    const Case cases[] = {
        {"area_max_level_int_max.txt", "MaxLv 2147483647 is beyond the 10000 levels"},
        {"area_levels_swapped.txt", "MaxLv 1 comes before MinLv 20"},
        {"area_levels_negative.txt", "must be level ids from 1"},
        {"area_empty.txt", "the table has no rows"},
        {"area_comments_only.txt", "the table has no rows"},
        {"area_not_utf8.txt", "not valid UTF-8 (line 2)"},
    };
    for (const Case& c : cases) {
        std::ifstream in(std::string(MARBLE_TEST_FIXTURES) + "/hardening/tables/" + c.file, std::ios::binary);
        // Without this check an unreadable fixture would pass as empty text, and the two cases
        // that expect no rows would succeed for the wrong reason.
        ASSERT_TRUE(in) << c.file;
        std::stringstream text;
        text << in.rdbuf();
        DataTable<DRArea> table("Area");
        std::string error;
        EXPECT_FALSE(table.ParseText(text.str(), &error)) << c.file;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << " -> " << error;
        EXPECT_EQ(table.Count(), 0) << c.file;
    }
}
