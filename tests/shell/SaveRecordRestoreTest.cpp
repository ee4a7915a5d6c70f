#include "shell/DefaultLocalDataHelper.h"
#include "shell/UserData.h"

#include "platform/FrameworkTestSupport.h"
#include "shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path kFixtures = fs::path(MARBLE_TEST_FIXTURES) / "hardening";

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void copyFixture(const std::string& folder, const fs::path& to)
{
    for (const auto& f : fs::directory_iterator(kFixtures / folder))
        fs::copy_file(f.path(), to / f.path().filename());
}

// The record stored in a file, or none when it does not read.
std::optional<UserData> recordIn(const fs::path& file)
{
    std::string value, error;
    UserData d;
    if (!DefaultLocalDataHelper::DecodeFile(readFile(file), value, error) || !FromLocalDataText(value, d))
        return std::nullopt;
    return d;
}

UserData loadFrom(const fs::path& folder)
{
    ShellComponents shell(folder);
    shell.userData->LoadUserData();
    shell.pumpEvents();
    return shell.userData->Data();
}

using frameworktest::LogCapture;

} // namespace

// The damaged record is set aside and the backup's progress (level 12, 11 levels won, 250 coins)
// comes back, is logged, survives the saves that follow and the next start.
TEST(SaveRecordRestore, ADamagedRecordBesideAGoodBackupRestoresItsProgress)
{
    for (const char* fixture : {"record_truncated", "record_not_json"}) {
        SCOPED_TRACE(fixture);
        TempFolder dir;
        copyFixture(fixture, dir.path());
        const std::string damaged = readFile(dir.path() / "FenwoldUserData.dat");
        LogCapture log;
        {
            ShellComponents shell(dir.path());
            shell.userData->LoadUserData();
            shell.pumpEvents();
            ASSERT_TRUE(shell.userData->HasLoaded());
            const UserData& d = shell.userData->Data();
            EXPECT_EQ(d.PassedMaxId, 12);
            EXPECT_EQ(d.SaveLevelDatas.size(), 11u);
            ASSERT_FALSE(d.SkillDatas.empty());
            EXPECT_EQ(d.SkillDatas[0].Data, 250);
            // Start-up saves twice (attempt counts, the clock) before anything else happens.
            shell.userData->SetInGameTime();
            ASSERT_TRUE(shell.userData->SaveUserData());
            ASSERT_TRUE(shell.userData->SaveUserData());
        }
        // Which file, why, and what came back.
        EXPECT_TRUE(log.contains("FenwoldUserData.dat.bak")) << log.text();
        EXPECT_TRUE(log.contains("unusable")) << log.text();
        EXPECT_TRUE(log.contains("restored the backup copy: level 12 unlocked, 11 levels won")) << log.text();
        EXPECT_EQ(readFile(dir.path() / "FenwoldUserData.dat.bad"), damaged);
        auto bak = recordIn(dir.path() / "FenwoldUserData.dat.bak");
        ASSERT_TRUE(bak);
        EXPECT_EQ(bak->PassedMaxId, 12) << "the backup still holds the progress";
        EXPECT_EQ(loadFrom(dir.path()).PassedMaxId, 12);
    }
}

// With nothing usable, the fresh start is saved, but the unusable backup is left for a person to
// look at until a real change comes.
TEST(SaveRecordRestore, AFreshStartNeverTakesThePlaceOfTheBackup)
{
    TempFolder dir;
    copyFixture("record_not_json", dir.path());
    fs::copy_file(dir.path() / "FenwoldUserData.dat", dir.path() / "FenwoldUserData.dat.bak",
                  fs::copy_options::overwrite_existing);
    const std::string backup = readFile(dir.path() / "FenwoldUserData.dat.bak");
    LogCapture log;
    {
        ShellComponents shell(dir.path());
        shell.userData->LoadUserData();
        shell.pumpEvents();
        EXPECT_EQ(shell.userData->Data().PassedMaxId, 1);
        ASSERT_TRUE(shell.userData->SaveUserData());
        ASSERT_TRUE(shell.userData->SaveUserData());
        EXPECT_EQ(readFile(dir.path() / "FenwoldUserData.dat.bak"), backup);
        // A real change is saved, and the save after it keeps that change as the backup.
        shell.userData->SetCurPassedMaxId(3);
        ASSERT_TRUE(shell.userData->SaveUserData());
        shell.userData->SetCurPassedMaxId(4);
        ASSERT_TRUE(shell.userData->SaveUserData());
    }
    EXPECT_TRUE(log.contains("cannot stand in")) << log.text();
    auto bak = recordIn(dir.path() / "FenwoldUserData.dat.bak");
    ASSERT_TRUE(bak);
    EXPECT_EQ(bak->PassedMaxId, 3);
}

// Values no play can produce are held in range when read: stars above 3 or below 0, negative
// counts, an attempt count at the top of the int range, and a mistyped PassedMaxId beside won levels.
TEST(SaveRecordRestore, ValuesOutOfRangeAreHeldInRangeWhenRead)
{
    TempFolder dir;
    {
        std::ofstream out(dir.path() / "FenwoldUserData.dat", std::ios::binary);
        out << DefaultLocalDataHelper::EncodeFile(readFile(kFixtures / "record_out_of_range.json"));
    }
    ShellComponents shell(dir.path());
    shell.userData->LoadUserData();
    shell.pumpEvents();
    const UserData& d = shell.userData->Data();
    EXPECT_EQ(d.PassedMaxId, 5) << "levels 1 to 4 were won";
    ASSERT_EQ(d.SaveLevelDatas.size(), 4u);
    EXPECT_EQ(d.SaveLevelDatas[1].Star, 3);
    EXPECT_EQ(d.SaveLevelDatas[3].Star, 0);
    EXPECT_EQ(d.SkillDatas[0].Data, 0);
    EXPECT_EQ(d.PurchaseDatas[0].Num, 0);
    EXPECT_EQ(d.TaskDatas[0].Count, 0);
    EXPECT_EQ(d.LevelAttendNums[1], 0);
    shell.userData->AddLevelAttemptNum(1);
    EXPECT_EQ(shell.userData->GetLevelAttemptNum(1), INT_MAX);
    shell.userData->AddLevelAttemptNum(INT_MAX);
    EXPECT_EQ(shell.userData->Data().LevelAttendNums.size(), 2u);
}
