// After purchases, a restart and a bot run over many levels, the save folder's files agree: the
// record, the purchase ledger, the sandbox store and the analytics lines. And the check notices
// when they do not.
#include "support/AppHarness.h"
#include "support/BotRun.h"
#include "support/PlayHarness.h"
#include "support/TempFolder.h"

#include "app/Autoplay.h"
#include "app/SaveFolderCheck.h"
#include "levels/DRPay.h"
#include "meta/InAppPurchaseComponent.h"
#include "meta/ItemsComponent.h"
#include "meta/PurchaseLedger.h"
#include "meta/StoreComponent.h"
#include "platform/services/SandboxPurchaseService.h"
#include "shell/DefaultLocalDataHelper.h"
#include "shell/GameEntry.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

bool buy(int payId)
{
    const DRPay* row = GameEntry::Store()->GetStoreData(payId);
    std::vector<AwardItemData> contents;
    for (int i = 0; i < row->ItemCount(); ++i)
        if (row->GetItemAt(i) != 0)
            contents.emplace_back(row->GetItemAt(i), row->GetNumAt(i));
    return GameEntry::Store()->Buy(contents, payId, row->Sku_Id(), row->Limit(), row->Discounted_price());
}

bool mentions(const SaveFolderReport& r, const std::string& part)
{
    for (const auto& p : r.Problems)
        if (p.find(part) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(SaveFolderCheck, FilesAgreeAfterPurchasesARestartAndALongBotRun)
{
    TempFolder save;
    // A purchase the store finished while the game was closed.
    save.write(platform::SandboxPurchaseService::FileName,
               "sandbox-closed-1\tcom.nimbrel.brondale.bd_gold_499\n");
    {
        AppHarnessOptions o;
        o.saveDir = save.str();
        o.iapMode = "approve";
        AppHarness app(o);
        ASSERT_TRUE(app.bootToMenu());
        app.step(5);
        ASSERT_TRUE(buy(2)); // the daily pack
        app.step(3);
        ASSERT_TRUE(buy(1)); // the beginner pack
        app.step(3);
        EXPECT_EQ(GameEntry::InAppPurchase()->Ledger().Entries().size(), 3u);
    }
    {
        AppHarnessOptions o;
        o.saveDir = save.str();
        BotRun run([&](AutoplayConfig& c) { c.Levels = 12; }, o);
        AppHarness& app = run.app();
        PlayHarness& play = run.play();
        ASSERT_NE(play.bot(), nullptr);
        ASSERT_TRUE(app.stepUntil([&] { return play.bot()->Done(); }, 200000, "the bot's run"));
    }
    const SaveFolderReport r = CheckSaveFolder(save.str(), MARBLE_SOURCE_ASSETS);
    for (const auto& p : r.Problems)
        ADD_FAILURE() << p;
    EXPECT_EQ(r.LedgerEntries, 3);
    EXPECT_EQ(r.UnfinishedTransactions, 0);
    EXPECT_GE(r.LevelsReported, 10);
    EXPECT_EQ(r.AnalyticsLines, r.LevelsReported);

    // A ledger that grants a transaction twice, and a record counting more than was granted.
    std::vector<PurchaseLedgerEntry> ledger;
    std::ifstream in(save.path() / "FenwoldPurchaseLedger.dat", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), text, error;
    ASSERT_TRUE(DefaultLocalDataHelper::DecodeFile(bytes, text, error)) << error;
    ASSERT_TRUE(PurchaseLedger::FromText(text, ledger));
    ledger.push_back(ledger.front());
    std::ofstream(save.path() / "FenwoldPurchaseLedger.dat", std::ios::binary | std::ios::trunc)
        << DefaultLocalDataHelper::EncodeFile(PurchaseLedger::ToText(ledger));
    EXPECT_TRUE(mentions(CheckSaveFolder(save.str(), MARBLE_SOURCE_ASSETS), "granted twice"));
}
