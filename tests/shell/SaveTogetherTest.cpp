// Entries saved together come back together: a save cut short after its journal is finished at
// the next start, and a journal that is not whole changes nothing.
#include "shell/DefaultLocalDataHelper.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

std::string load(const TempFolder& dir, const std::string& name)
{
    DefaultLocalDataHelper helper;
    helper.SetSaveFolder(dir.str());
    helper.Load(name, "none", {});
    return helper.GetString(name, "");
}

// What a save of the record and the ledger leaves when it stops right after its journal.
void leaveJournal(const TempFolder& dir, const std::string& journal)
{
    DefaultLocalDataHelper helper;
    helper.SetSaveFolder(dir.str());
    std::filesystem::path path = helper.GetJournalPath();
    dir.write(path.filename().string(), DefaultLocalDataHelper::EncodeFile(journal));
}

} // namespace

TEST(SaveTogetherTest, BothEntriesHoldTheirNewValuesAndTheJournalGoes)
{
    TempFolder dir;
    DefaultLocalDataHelper helper;
    helper.SetSaveFolder(dir.str());
    helper.Load("UserData", "{}", {});
    helper.Load("PurchaseLedger", "{}", {});
    helper.SetString("UserData", "{\"coins\":500}");
    helper.SetString("PurchaseLedger", "{\"t\":[\"A\"]}");
    ASSERT_TRUE(helper.SaveTogether({"UserData", "PurchaseLedger"}));
    EXPECT_FALSE(std::filesystem::exists(helper.GetJournalPath()));
    EXPECT_EQ(load(dir, "UserData"), "{\"coins\":500}");
    EXPECT_EQ(load(dir, "PurchaseLedger"), "{\"t\":[\"A\"]}");
}

TEST(SaveTogetherTest, ASaveCutShortAfterItsJournalIsFinishedAtTheNextStart)
{
    TempFolder dir;
    {
        DefaultLocalDataHelper before;
        before.SetSaveFolder(dir.str());
        before.Load("UserData", "{\"coins\":0}", {});
        before.Save("UserData");
    }
    // The grant's record and its ledger line were in the journal; neither entry was written yet.
    leaveJournal(dir, "UserData\n13\n{\"coins\":500}PurchaseLedger\n11\n{\"t\":[\"A\"]}");
    EXPECT_EQ(load(dir, "PurchaseLedger"), "{\"t\":[\"A\"]}");
    EXPECT_EQ(load(dir, "UserData"), "{\"coins\":500}");
    EXPECT_FALSE(dir.exists("FenwoldSaveTogether.journal"));
}

TEST(SaveTogetherTest, AJournalThatIsNotWholeChangesNothing)
{
    for (const char* journal :
         {"UserData\n99\n{\"coins\":500}", "UserData\nabc\n{}", "../x\n2\n{}", "UserData"}) {
        TempFolder dir;
        {
            DefaultLocalDataHelper before;
            before.SetSaveFolder(dir.str());
            before.Load("UserData", "{\"coins\":7}", {});
            before.Save("UserData");
        }
        leaveJournal(dir, journal);
        EXPECT_EQ(load(dir, "UserData"), "{\"coins\":7}") << journal;
        EXPECT_FALSE(dir.exists("FenwoldSaveTogether.journal")) << journal;
    }
}
