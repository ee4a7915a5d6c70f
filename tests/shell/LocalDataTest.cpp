/*
 * Checks how the player's record goes to disk and comes back. A UserData record is turned into
 * JSON text, the text is wrapped in a small binary frame by DefaultLocalDataHelper, and the frame
 * is written to a file in a temporary folder; loading takes the same steps backwards. The earlier
 * tests exercise the frame and the text on their own, the later ones run the whole path through
 * the user data component. There, a record read from disk arrives only once the event bus has been
 * pumped, so those tests call LoadUserData first and pumpEvents after it. The damage tests pin
 * down what becomes of a file that cannot be read: it is moved aside, or left untouched if it
 * cannot be moved.
 */
#include "shell/DefaultLocalDataHelper.h"
#include "shell/GameEvents.h"
#include "shell/LocalDataManager.h"
#include "shell/UserData.h"

#include "platform/FrameworkTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/framework/GameFrameworkException.h"
#include "shell/ShellTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk, so the result can be compared with EncodeFile
// output. A file that cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Truncates first, so the file holds exactly these bytes whatever was there before.
void writeFile(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A record with every list filled and doubles that are hard to print, so a field lost on the way
// or a rounded number shows up in expectSameRecord.
UserData sampleRecord()
{
    UserData d;
    d.PassedMaxId = 37;
    d.CurLevelId = 36;
    d.LifeUsedTime = 0.1 + 0.2; // not a short decimal
    d.SaveLevelDatas = {{1, 3}, {2, 2}, {36, 1}};
    // 1e-300 would turn into 0 if numbers were written with a fixed count of decimals, and the
    // long fraction would lose its tail.
    d.SkillDatas = {{1, 1234}, {8, 157766400.123456789}, {11, 4}, {12, 1e-300}};
    d.PurchaseDatas = {{3, 2, 2629440.0000001}};
    d.LastInGameTime = 157766399.99999997;
    d.TaskDatas = {{1001, 3, true}, {1201, 0, false}};
    d.FirstGuideDatas = {4, 5};
    d.DailyRewardSaveData.HasShowedRewards = true;
    d.DailyRewardSaveData.FirstLoginTime = -3600.5;
    d.DailyRewardSaveData.GetRewardDays = {1, 2, 5};
    d.LevelAttendNums = {1, 4, 2};
    return d;
}

// Compares field by field so a failure names the field. The sizes are asserted before each loop
// because the loops index both lists with the size of the first. A failed ASSERT leaves only this
// helper; the calling test carries on.
void expectSameRecord(const UserData& a, const UserData& b)
{
    EXPECT_EQ(a.PassedMaxId, b.PassedMaxId);
    EXPECT_EQ(a.CurLevelId, b.CurLevelId);
    EXPECT_EQ(a.LifeUsedTime, b.LifeUsedTime);
    ASSERT_EQ(a.SaveLevelDatas.size(), b.SaveLevelDatas.size());
    for (std::size_t i = 0; i < a.SaveLevelDatas.size(); ++i) {
        EXPECT_EQ(a.SaveLevelDatas[i].Id, b.SaveLevelDatas[i].Id);
        EXPECT_EQ(a.SaveLevelDatas[i].Star, b.SaveLevelDatas[i].Star);
    }
    ASSERT_EQ(a.SkillDatas.size(), b.SkillDatas.size());
    for (std::size_t i = 0; i < a.SkillDatas.size(); ++i) {
        EXPECT_EQ(a.SkillDatas[i].Id, b.SkillDatas[i].Id);
        EXPECT_EQ(a.SkillDatas[i].Data, b.SkillDatas[i].Data); // exact: doubles read back unchanged
    }
    ASSERT_EQ(a.PurchaseDatas.size(), b.PurchaseDatas.size());
    for (std::size_t i = 0; i < a.PurchaseDatas.size(); ++i) {
        EXPECT_EQ(a.PurchaseDatas[i].Id, b.PurchaseDatas[i].Id);
        EXPECT_EQ(a.PurchaseDatas[i].Num, b.PurchaseDatas[i].Num);
        EXPECT_EQ(a.PurchaseDatas[i].TotalMinutes, b.PurchaseDatas[i].TotalMinutes);
    }
    EXPECT_EQ(a.LastInGameTime, b.LastInGameTime);
    ASSERT_EQ(a.TaskDatas.size(), b.TaskDatas.size());
    for (std::size_t i = 0; i < a.TaskDatas.size(); ++i) {
        EXPECT_EQ(a.TaskDatas[i].TaskId, b.TaskDatas[i].TaskId);
        EXPECT_EQ(a.TaskDatas[i].Count, b.TaskDatas[i].Count);
        EXPECT_EQ(a.TaskDatas[i].HasGetAward, b.TaskDatas[i].HasGetAward);
    }
    EXPECT_EQ(a.FirstGuideDatas, b.FirstGuideDatas);
    EXPECT_EQ(a.DailyRewardSaveData.HasShowedRewards, b.DailyRewardSaveData.HasShowedRewards);
    EXPECT_EQ(a.DailyRewardSaveData.FirstLoginTime, b.DailyRewardSaveData.FirstLoginTime);
    EXPECT_EQ(a.DailyRewardSaveData.GetRewardDays, b.DailyRewardSaveData.GetRewardDays);
    EXPECT_EQ(a.LevelAttendNums, b.LevelAttendNums);
}

using frameworktest::LogCapture;

} // namespace

TEST(LocalDataTest, FileBytesOfAShortValue)
{
    // The frame is the three letters DWX, a zero version byte, the length 2 and then the value.
    // The explicit count of 7 is needed because the zero byte would otherwise end the literal
    // after three characters.
    EXPECT_EQ(DefaultLocalDataHelper::EncodeFile("ab"), std::string("\x44\x57\x58\x00\x02\x61\x62", 7));

    // 200 bytes need a two-byte length: 0xC8 0x01.
    std::string value(200, 'x');
    std::string bytes = DefaultLocalDataHelper::EncodeFile(value);
    // Four header bytes, two length bytes and the value. The length is written seven bits at a
    // time, low bits first: 200 leaves 0x48 in the low seven bits, plus 0x80 for "more follows"
    // gives 0xC8, and 200 >> 7 gives 0x01.
    ASSERT_EQ(bytes.size(), 4u + 2u + 200u);
    EXPECT_EQ(static_cast<unsigned char>(bytes[4]), 0xC8);
    EXPECT_EQ(static_cast<unsigned char>(bytes[5]), 0x01);

    std::string decoded, error;
    ASSERT_TRUE(DefaultLocalDataHelper::DecodeFile(bytes, decoded, error)) << error;
    EXPECT_EQ(decoded, value);
    // A two-byte UTF-8 character has to pass the decoder's text check as well. The hex escape
    // stops before the l, which is no hex digit.
    ASSERT_TRUE(DefaultLocalDataHelper::DecodeFile(DefaultLocalDataHelper::EncodeFile("h\xC3\xA9llo"),
                                                   decoded, error));
    EXPECT_EQ(decoded, "h\xC3\xA9llo");
}

// Feeds the decoder frames that are each broken in a different place. The contract is the same for
// all of them: the result is false and the error text is not empty.
TEST(LocalDataTest, DamagedFilesAreRejectedWithAReason)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const std::string good = DefaultLocalDataHelper::EncodeFile("abc");
    // The byte counts are given explicitly because most of these literals contain zeros. FF FF FF
    // FF 0F decodes to 4294967295, far more than the file holds, and five 0x80 bytes in a row ask
    // for a sixth length byte. In the last three cases the frame itself is correct, so only the
    // UTF-8 check can refuse them: a lone 0x80, C0 AF as a two-byte form of a slash, and ED A0 80
    // for the surrogate U+D800.
    const Case cases[] = {
        {"empty", ""},
        {"bad magic", std::string("DWY\x00\x01x", 6)},
        {"version 1", std::string("DWX\x01\x01x", 6)},
        {"no length", std::string("DWX\x00", 4)},
        {"length cut short", std::string("DWX\x00\x80", 5)},
        {"value cut short", good.substr(0, good.size() - 1)},
        {"bytes after the value", good + "z"},
        {"length beyond the limit", std::string("DWX\x00\xff\xff\xff\xff\x0f", 9)},
        {"six-byte length", std::string("DWX\x00\x80\x80\x80\x80\x80\x00", 10)},
        {"stray continuation byte", std::string("DWX\x00\x01\x80", 6)},
        {"overlong encoding", std::string("DWX\x00\x02\xC0\xAF", 7)},
        {"surrogate", std::string("DWX\x00\x03\xED\xA0\x80", 8)},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that an error text left by one case cannot satisfy the check
        // of the next.
        std::string value, error;
        EXPECT_FALSE(DefaultLocalDataHelper::DecodeFile(c.bytes, value, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

// Checks the text form twice over: the order of the top-level keys as written, then the values
// after reading them back.
TEST(LocalDataTest, UserDataRoundTripKeepsEveryFieldAndTheKeyOrder)
{
    UserData original = sampleRecord();
    std::string text = ToLocalDataText(original);

    // ordered_json keeps the keys in document order. The plain json type sorts them by name, which
    // would hide a change of order.
    auto json = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"PassedMaxId", "CurLevelId", "LifeUsedTime", "SaveLevelDatas",
                                              "SkillDatas", "PurchaseDatas", "LastInGameTime", "TaskDatas",
                                              "FirstGuideDatas", "DailyRewardSaveData", "LevelAttendNums"}));

    UserData back;
    std::vector<std::string> problems;
    // Success alone is not enough here, since bad fields are also tolerated with a true result; an
    // empty problem list shows that none was replaced.
    ASSERT_TRUE(FromLocalDataText(text, back, &problems));
    EXPECT_TRUE(problems.empty());
    expectSameRecord(original, back);
}

// Reading is lenient inside the object and strict about the object itself. A field that is absent
// or of the wrong type keeps its initial value and is noted in problems, while text that is not a
// complete JSON object makes the whole call fail.
TEST(LocalDataTest, MissingAndMistypedKeysTakeInitialValues)
{
    UserData d;
    std::vector<std::string> problems;
    ASSERT_TRUE(FromLocalDataText(R"({"PassedMaxId": "seven", "CurLevelId": 4, "LifeUsedTime": 12.5,
        "SaveLevelDatas": [{"Id": 1, "Star": 2}, 5, {"Id": 2}], "SkillDatas": {"Id": 1},
        "LevelAttendNums": [1, "x", 3], "DailyRewardSaveData": {"GetRewardDays": null}})",
                                  d, &problems));
    EXPECT_EQ(d.PassedMaxId, 1); // mistyped
    EXPECT_EQ(d.CurLevelId, 4);
    EXPECT_EQ(d.LifeUsedTime, 12.5);
    ASSERT_EQ(d.SaveLevelDatas.size(), 2u); // the non-object entry is dropped
    EXPECT_EQ(d.SaveLevelDatas[1].Id, 2);
    EXPECT_EQ(d.SaveLevelDatas[1].Star, 0);
    EXPECT_TRUE(d.SkillDatas.empty());
    // The string in the middle is skipped and the numbers close up, so 3 moves from index 2 to
    // index 1.
    EXPECT_EQ(d.LevelAttendNums, (std::vector<int>{1, 3}));
    EXPECT_TRUE(d.DailyRewardSaveData.GetRewardDays.empty());
    EXPECT_FALSE(problems.empty());
    // At least one message must name the offending key, otherwise a reader of the log could not
    // tell which field was replaced.
    bool namesKey = false;
    for (const auto& p : problems)
        namesKey = namesKey || p.find("PassedMaxId") != std::string::npos;
    EXPECT_TRUE(namesKey);

    // An array at the top level and an object without its closing brace are both refused outright.
    EXPECT_FALSE(FromLocalDataText("[1, 2]", d));
    EXPECT_FALSE(FromLocalDataText("{\"PassedMaxId\": 3", d));
    ASSERT_TRUE(FromLocalDataText("{\"PassedMaxId\": 99999999999}", d)); // out of int range
    EXPECT_EQ(d.PassedMaxId, 1);
}

TEST(LocalDataTest, ManagerWithoutHelperFails)
{
    LocalDataManager manager;
    // Caught by hand instead of with EXPECT_THROW because the message text is part of the check.
    try {
        manager.HasLocalData("UserData");
        FAIL() << "no exception";
    } catch (const platform::GameFrameworkException& e) {
        EXPECT_STREQ(e.what(), "LocalData helper is invalid.");
    }
    EXPECT_THROW(manager.SetLocalDataHelper(nullptr), platform::GameFrameworkException);
}

// With no file in the folder, loading writes an initial record at once and uses it. The success
// event still goes through the bus, so listeners need no special case for a first run.
TEST(LocalDataTest, FirstRunWritesTheInitialRecordAndFiresSuccessOnce)
{
    TempFolder dir;
    ShellComponents shell(dir.path());
    // Subscribed before the load, so no delivery can be missed.
    EventCounter loaded(*shell.events, LoadUserDataSuccessEventArgs::EventId);

    const fs::path file = dir.path() / "FenwoldUserData.dat";
    ASSERT_FALSE(fs::exists(file));
    shell.userData->LoadUserData();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(shell.userData->GetCurLevel(), 1); // in memory at once on a first run

    // Pumping more often than needed would expose a success event that is raised again on later
    // frames.
    for (int frame = 0; frame < 4; ++frame)
        shell.pumpEvents();
    EXPECT_EQ(loaded.count, 1);
    EXPECT_TRUE(shell.userData->HasLoaded());

    // The file must decode to the same values as a default-built UserData.
    std::string value, error;
    ASSERT_TRUE(DefaultLocalDataHelper::DecodeFile(readFile(file), value, error)) << error;
    UserData onDisk;
    ASSERT_TRUE(FromLocalDataText(value, onDisk));
    expectSameRecord(onDisk, UserData{});
}

// Saves through one set of components and loads through a second one. The inner block destroys the
// first set before the second is built, so the record can only have come from the file.
TEST(LocalDataTest, SavedRecordIsLoadedOnTheNextStart)
{
    TempFolder dir;
    {
        ShellComponents shell(dir.path());
        shell.userData->LoadUserData();
        shell.pumpEvents();
        shell.userData->SetData(sampleRecord());
        ASSERT_TRUE(shell.userData->SaveUserData());
    }
    ShellComponents shell(dir.path());
    shell.userData->LoadUserData();
    EXPECT_FALSE(shell.userData->HasLoaded()); // arrives through the bus
    shell.pumpEvents();
    ASSERT_TRUE(shell.userData->HasLoaded());
    expectSameRecord(shell.userData->Data(), sampleRecord());
}

// Whatever is wrong with the file, the player ends up with an initial record and one success
// event, and the old bytes survive under the .bad name.
TEST(LocalDataTest, UnreadableFileIsSetAsideAndTheInitialRecordUsed)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    const std::string full = DefaultLocalDataHelper::EncodeFile(ToLocalDataText(sampleRecord()));
    // The cases fail at different depths: half a file holds fewer bytes than its length field
    // promises, the garbage lacks the DWX header, and the last one has a correct frame around JSON
    // that stops short.
    const Case cases[] = {
        {"truncated", full.substr(0, full.size() / 2)},
        {"garbage", std::string("\x00\x13garbage\xff", 10)},
        {"not JSON", DefaultLocalDataHelper::EncodeFile("{\"PassedMaxId\": 5,")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        const fs::path file = dir.path() / "FenwoldUserData.dat";
        writeFile(file, c.bytes);

        // Created before the components, so messages logged during the load are captured.
        LogCapture log;
        ShellComponents shell(dir.path());
        EventCounter loaded(*shell.events, LoadUserDataSuccessEventArgs::EventId);
        shell.userData->LoadUserData();
        shell.pumpEvents();
        shell.pumpEvents();

        EXPECT_EQ(loaded.count, 1);
        expectSameRecord(shell.userData->Data(), UserData{});
        // The damaged bytes are kept untouched beside it, and the reason is logged.
        ASSERT_TRUE(fs::exists(dir.path() / "FenwoldUserData.dat.bad"));
        EXPECT_EQ(readFile(dir.path() / "FenwoldUserData.dat.bad"), c.bytes);
        EXPECT_TRUE(log.contains("FenwoldUserData.dat"));
        // A readable initial record now stands in its place.
        std::string value, error;
        ASSERT_TRUE(DefaultLocalDataHelper::DecodeFile(readFile(file), value, error)) << error;
        UserData onDisk;
        EXPECT_TRUE(FromLocalDataText(value, onDisk));
    }
}

// Uses the helper directly, without manager or components. The key Settings maps to
// FenwoldSettings.dat, and each later save moves the content it replaces to a .bak file beside it.
TEST(LocalDataTest, SaveReplacesTheFileAtomicallyAndKeepsThePreviousCopy)
{
    TempFolder dir;
    DefaultLocalDataHelper helper;
    helper.SetSaveFolder(dir.path().string());
    const fs::path file = dir.path() / "FenwoldSettings.dat";

    helper.SetString("Settings", "first");
    ASSERT_TRUE(helper.Save("Settings"));
    EXPECT_EQ(readFile(file), DefaultLocalDataHelper::EncodeFile("first"));
    // The first save replaces nothing, so there is no previous copy to keep.
    EXPECT_FALSE(fs::exists(dir.path() / "FenwoldSettings.dat.bak"));

    helper.SetString("Settings", "second");
    ASSERT_TRUE(helper.Save("Settings"));
    EXPECT_EQ(readFile(file), DefaultLocalDataHelper::EncodeFile("second"));
    EXPECT_EQ(readFile(dir.path() / "FenwoldSettings.dat.bak"), DefaultLocalDataHelper::EncodeFile("first"));
    // No temporary file may remain once the save has returned.
    EXPECT_FALSE(fs::exists(dir.path() / "FenwoldSettings.dat.tmp"));

    // A key that was never set has nothing to save, and reading it yields the caller's default.
    EXPECT_FALSE(helper.Save("Unknown"));
    EXPECT_EQ(helper.GetString("Unknown", "fallback"), "fallback");
}

// When the damaged file cannot be set aside, keeping it takes priority over saving. The game runs
// on an initial record in memory, and each attempt to save it reports failure.
TEST(LocalDataTest, DamagedFileThatCannotBeMovedIsNeverWrittenOver)
{
    TempFolder dir;
    const fs::path file = dir.path() / "FenwoldUserData.dat";
    const std::string garbage = "not a save file";
    writeFile(file, garbage);
    // A folder in the way makes the move aside fail.
    fs::create_directories(dir.path() / "FenwoldUserData.dat.bad" / "occupied");

    LogCapture log;
    {
        ShellComponents shell(dir.path());
        shell.userData->LoadUserData();
        shell.pumpEvents();
        EXPECT_TRUE(shell.userData->HasLoaded());
        expectSameRecord(shell.userData->Data(), UserData{});
        // Changes the record first, so the refused save is one that had new progress to store.
        shell.userData->SetCurPassedMaxId(3);
        EXPECT_FALSE(shell.userData->SaveUserData());
        // Shutdown is called explicitly, and the file is read only after the components are gone,
        // so a write at any point of the teardown would be noticed as well.
        shell.localData->Shutdown();
    }
    EXPECT_EQ(readFile(file), garbage);
    EXPECT_TRUE(log.contains("will not be written over"));
}
