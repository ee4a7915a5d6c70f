// The outside services' local parts: answers come on a later frame to their own listener only,
// the sandbox store keeps what it delivered until it is answered, analytics lines and remote
// settings live in the save folder.
#include "support/TempFolder.h"

#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/LocalRemoteSettingsService.h"
#include "platform/services/SandboxPurchaseService.h"
#include "platform/services/Services.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace platform;

// Services holds static state that outlives a test. The destructor runs even when an ASSERT
// returns early, and since this is declared first in a test it is destroyed last, after the stores
// and the folder.
struct ServicesReset
{
    ~ServicesReset() { Services::Reset(); }
};

// A game side that answers every delivery as told.
struct Listener : IStoreListener
{
    // Read at each delivery. Complete finishes the transaction, while Pending leaves it unfinished
    // so that a later store delivers it again.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    // Ids in order of delivery, repeats included, so a transaction delivered twice shows as two
    // entries.
    std::vector<std::string> delivered;
    int initialized = 0;
    void OnInitialized() override { ++initialized; }
    void OnInitializeFailed(InitializationFailureReason) override {}
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& a) override
    {
        delivered.push_back(a.transactionId);
        return answer;
    }
    void OnPurchaseFailed(const std::string&, PurchaseFailureReason) override {}
};

// A file that cannot be opened gives an empty vector, so callers check the size before indexing.
std::vector<std::string> lines(const std::filesystem::path& p)
{
    std::ifstream in(p);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);)
        out.push_back(l);
    return out;
}

} // namespace

TEST(ServiceQueue, AnswersComeOnALaterFrameToTheirOwnListenerOnly)
{
    ServiceQueue q;
    int a = 0, b = 0, self = 0;
    // Each counter's address doubles as the listener key, which is what CancelFor matches on. Post
    // itself runs nothing, so a is still 0 until the first Update.
    q.Post(&a, [&] { ++a; });
    q.Post(&b, [&] { ++b; });
    q.Post(&self, [&] { q.Post(&self, [&] { ++self; }); }); // posted while delivering: a later frame
    q.CancelFor(&b);
    EXPECT_EQ(a, 0);
    q.Update();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(self, 0);
    // The inner post made during the first Update runs here: self goes from 0 to 1, and nothing is
    // left pending, the cancelled answer included.
    q.Update();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(q.Pending(), 0u);
}

TEST(SandboxStore, AnUnansweredTransactionComesBackAfterTheNextStart)
{
    ServicesReset reset;
    TempFolder save;
    const std::vector<ProductDefinition> products = {{"coins", "Coins", "1.99"}};
    std::string tx;
    {
        // The block ends the first store's life before the second is built on the same folder, so
        // only the file can carry the transaction across.
        SandboxPurchaseService store(SandboxPurchaseMode::Approve, save.str());
        Listener game;
        game.answer = PurchaseProcessingResult::Pending; // the run ends before it answers
        store.Initialize(products, &game);
        // Answers arrive through Services::Update, so one is needed after Initialize and another
        // after InitiatePurchase.
        Services::Update();
        store.InitiatePurchase("coins");
        Services::Update();
        // Must be an ASSERT: the next line indexes the first entry.
        ASSERT_EQ(game.delivered.size(), 1u);
        tx = game.delivered[0];
        // game is declared after store and is therefore destroyed first, so it is detached while
        // both still exist.
        store.RemoveListener(&game);
    }
    ASSERT_TRUE(std::filesystem::exists(save.path() / SandboxPurchaseService::FileName));
    SandboxPurchaseService store(SandboxPurchaseMode::Approve, save.str());
    Listener game;
    store.Initialize(products, &game);
    // More frames than one delivery needs, so a repeated delivery would show up in the list below.
    for (int i = 0; i < 3; ++i)
        Services::Update();
    ASSERT_EQ(game.delivered, std::vector<std::string>{tx}); // the same transaction, once
    EXPECT_TRUE(store.Unfinished().empty());
    // A third store on the same folder shows that the completion reached the disk and not just the
    // second store's memory.
    SandboxPurchaseService again(SandboxPurchaseMode::Approve, save.str());
    EXPECT_TRUE(again.Unfinished().empty());
    store.RemoveListener(&game);
}

TEST(SandboxStore, ModesAnswerWithoutAsking)
{
    ServicesReset reset;
    struct Case
    {
        SandboxPurchaseMode mode;
        // Expected counts after one purchase attempt. Cancel and Decline still initialize but
        // deliver nothing; Offline fails to initialize, so both counts are 0.
        int delivered, initialized;
    };
    for (Case c : {Case{SandboxPurchaseMode::Approve, 1, 1}, Case{SandboxPurchaseMode::Cancel, 0, 1},
                   Case{SandboxPurchaseMode::Decline, 0, 1}, Case{SandboxPurchaseMode::Offline, 0, 0}}) {
        // A new folder for each mode keeps one case's stored transactions out of the next.
        TempFolder save;
        SandboxPurchaseService store(c.mode, save.str());
        Listener game;
        store.Initialize({{"coins", "", ""}}, &game);
        Services::Update();
        store.InitiatePurchase("coins");
        Services::Update();
        EXPECT_EQ(static_cast<int>(game.delivered.size()), c.delivered) << static_cast<int>(c.mode);
        EXPECT_EQ(game.initialized, c.initialized) << static_cast<int>(c.mode);
        store.RemoveListener(&game);
    }
}

TEST(LocalAnalytics, OneJsonLinePerEventAndOneUserIdKept)
{
    TempFolder save;
    std::string id;
    {
        LocalAnalyticsService analytics(save.str());
        id = analytics.UserId();
        EXPECT_EQ(id.size(), 32u);
        analytics.CustomEvent("levelComplete",
                              {{"clientVersion", std::string("1.2.3")}, {"Level", std::int64_t{5}}});
    }
    // A second instance on the same folder must read the id back instead of making a new one, and
    // must append: the two lines expected below come from two instances.
    LocalAnalyticsService analytics(save.str());
    EXPECT_EQ(analytics.UserId(), id);
    analytics.CustomEvent("quote\"d", {{"flag", true}, {"ratio", 0.5}});
    // Read while analytics is still alive, so an event has to be in the file once CustomEvent
    // returns, not only after destruction.
    const auto got = lines(save.path() / LocalAnalyticsService::FileName);
    ASSERT_EQ(got.size(), 2u);
    // Searches for a part of the line, so whatever precedes userId is left open. The integer 5
    // must appear bare and the string quoted; in the second line the quote inside the event name
    // must be escaped.
    EXPECT_NE(got[0].find("\"userId\":\"" + id +
                          "\",\"event\":\"levelComplete\","
                          "\"parameters\":{\"clientVersion\":\"1.2.3\",\"Level\":5}}"),
              std::string::npos)
        << got[0];
    EXPECT_NE(got[1].find("\"event\":\"quote\\\"d\",\"parameters\":{\"flag\":true,\"ratio\":0.5}"),
              std::string::npos)
        << got[1];
}

TEST(LocalRemoteSettings, ReadFromTheOptionalFile)
{
    ServicesReset reset;
    TempFolder save;
    LocalRemoteSettingsService settings(save.str());
    int answers = 0;
    // Starts as true so that the false expected without a file can only come from the callback.
    bool remote = true;
    settings.FetchConfigs("env", &answers, [&](bool r) {
        ++answers;
        remote = r;
    });
    Services::Update();
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(remote);
    EXPECT_EQ(settings.GetString("level1", "none"), "none");
    // The file appears only after the first fetch, so the same service object has to pick it up on
    // its second one.
    save.write(LocalRemoteSettingsService::FileName, R"({"level1": "rail7", "openstore": true})");
    settings.FetchConfigs("env", &answers, [&](bool r) { remote = r; });
    Services::Update();
    EXPECT_TRUE(remote);
    EXPECT_EQ(settings.GetString("level1"), "rail7");
    EXPECT_TRUE(settings.GetBool("openstore"));
}
