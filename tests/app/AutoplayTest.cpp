// The bot plays a level through the player's input path, and reports it in one line.
#include "support/AssetsWithout.h"
#include "support/BotRun.h"
#include "support/PlayHarness.h"

#include "app/Autoplay.h"
#include "meta/ItemsComponent.h"
#include "platform/engine/Engine.h"
#include "play/SurvivalGame.h"
#include "shell/GameEntry.h"
#include "shell/UserDataComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

std::vector<AutoplayResult> playLevelOne(std::uint32_t seed, int maxFrames)
{
    AppHarnessOptions o;
    o.seed = seed;
    BotRun run({}, o);
    AppHarness& app = run.app();
    PlayHarness& play = run.play();
    Autoplay* bot = play.bot();
    EXPECT_NE(bot, nullptr);
    if (bot == nullptr)
        return {};
    app.stepUntil([&] { return bot->Done(); }, maxFrames, "the bot to finish level 1");
    EXPECT_FALSE(bot->Stuck()) << bot->StateDump();
    return bot->Results();
}

} // namespace

TEST(Autoplay, FormatsOneLinePerLevel)
{
    AutoplayResult r;
    r.Level = 12;
    r.Victory = true;
    r.Score = 4720;
    r.Stars = 3;
    r.Shots = 19;
    r.Time = 9.84f;
    EXPECT_EQ(Autoplay::FormatResult(r), "level 12: victory score 4720 stars 3 shots 19 time 9.8 boosters 0");
    r.Victory = false;
    r.Stars = 0;
    EXPECT_EQ(Autoplay::FormatResult(r), "level 12: defeat score 4720 stars 0 shots 19 time 9.8 boosters 0");
}

TEST(Autoplay, WinsLevelOneTheSameWayTwice)
{
    const auto first = playLevelOne(1, 20000);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].Level, 1);
    EXPECT_TRUE(first[0].Victory) << Autoplay::FormatResult(first[0]);
    EXPECT_GT(first[0].Shots, 0);
    EXPECT_GT(first[0].Score, 0);
    const auto second = playLevelOne(1, 20000);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(Autoplay::FormatResult(second[0]), Autoplay::FormatResult(first[0]));
}

TEST(Autoplay, WatchdogReportsAGameThatStopsMakingProgress)
{
    AppHarnessOptions o;
    BotRun run(
        [&](AutoplayConfig& c) {
            c.Fire = false;
            c.WatchdogSeconds = 3;
        },
        o);
    AppHarness& app = run.app();
    PlayHarness& play = run.play();
    Autoplay* bot = play.bot();
    ASSERT_NE(bot, nullptr);
    // Nobody fires: once the whole chain is on the rail nothing changes for a while.
    ASSERT_TRUE(app.stepUntil([&] { return bot->Done(); }, 6000, "the watchdog"));
    EXPECT_TRUE(bot->Stuck());
    EXPECT_TRUE(bot->Results().empty());
    const std::string dump = bot->StateDump();
    EXPECT_NE(dump.find("game state Play"), std::string::npos) << dump;
    EXPECT_NE(dump.find("shooter can shoot 1"), std::string::npos) << dump;
}

TEST(Autoplay, ALevelTheLoaderRefusedEndsTheRunWithItsOwnStatusInsteadOfStalling)
{
    const AssetsWithout assets("GameMain/InGameConfig/level1.json",
                               std::filesystem::path(MARBLE_TEST_FIXTURES) / "hardening" / "levels" /
                                   "negative_probability.json");
    AppHarnessOptions o;
    o.assetsDir = assets.path();
    BotRun run({}, o);
    AppHarness& app = run.app();
    Autoplay* bot = run.bot();
    ASSERT_NE(bot, nullptr);
    // Well before the watchdog's minute: the start screen says so on its first showing.
    ASSERT_TRUE(app.stepUntil([&] { return bot->Done(); }, 600, "the bot to give the level up"));
    EXPECT_FALSE(bot->Stuck());
    EXPECT_EQ(bot->RefusedLevel(), 1);
    EXPECT_TRUE(bot->Results().empty());
    EXPECT_TRUE(app.engine().quitRequested());
    EXPECT_EQ(app.engine().exitCode(), Autoplay::RefusedLevelStatus);
    EXPECT_EQ(app.currentProcedureName(), "ProcedureMenu");
}

TEST(Autoplay, UsesItsBoostersAsTheChainNearsTheHole)
{
    AppHarnessOptions o;
    BotRun run(
        [&](AutoplayConfig& c) {
            c.Fire = false;
            c.RevivesPerLevel = 0;
            c.BoosterStock = 1;
        },
        o);
    AppHarness& app = run.app();
    PlayHarness& play = run.play();
    Autoplay* bot = play.bot();
    ASSERT_NE(bot, nullptr);
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMain", 1200));
    GameEntry::UserData()->SetCurPassedMaxId(50); // all three unlocked on their buttons
    ASSERT_TRUE(app.stepUntil([&] { return bot->Done(); }, 60 * 240, "the level to end"));
    ASSERT_EQ(bot->Results().size(), 1u);
    // Missile, freeze and hammer were each taken once, from their buttons, with the tap on a ball.
    EXPECT_EQ(bot->Results()[0].Boosters, 3) << Autoplay::FormatResult(bot->Results()[0]);
    for (ItemType item : {ItemType::Freeze, ItemType::Missile, ItemType::Hammer})
        EXPECT_EQ(GameEntry::Items()->GetItemNum(item), 0) << static_cast<int>(item);
    // The top-up is not repeated.
    EXPECT_EQ(GameEntry::Items()->GetItemNum(ItemType::TimeBomb), 1);
}

TEST(Autoplay, ALostLevelGoesThroughThePaidReviveAndTheDefeatScreen)
{
    AppHarnessOptions o;
    BotRun run(
        [&](AutoplayConfig& c) {
            c.Fire = false;
            c.UseBoosters = false;
        },
        o);
    AppHarness& app = run.app();
    PlayHarness& play = run.play();
    Autoplay* bot = play.bot();
    ASSERT_NE(bot, nullptr);
    ASSERT_TRUE(app.stepUntilProcedure("ProcedureMain", 1200));
    auto* items = GameEntry::Items();
    items->AddItemData(ItemType::GoldCoins, 1000 - items->GetCoins());
    ASSERT_TRUE(app.stepUntil([&] { return bot->Done(); }, 30000, "the bot to lose level 1"));
    EXPECT_FALSE(bot->Stuck()) << bot->StateDump();
    ASSERT_EQ(bot->Results().size(), 1u);
    EXPECT_FALSE(bot->Results()[0].Victory);
    // One revive paid through the revive screen; the second would cost more than is left.
    EXPECT_EQ(items->GetCoins(), 100);
    EXPECT_EQ(play.game()->ResurrectionTimes(), 2);
    EXPECT_TRUE(app.formOpened("GameDefeatForm"));
}

// On a fresh save every level up to 8 brings its first-time guide (and its follow-ups): the bot
// answers each as the guide asks, each is saved as seen, and every level is still won.
TEST(Autoplay, TapsThroughEveryGuideOnAFreshSaveAndStillWins)
{
    AppHarnessOptions o;
    o.seed = 7;
    BotRun run([&](AutoplayConfig& c) { c.Levels = 8; }, o);
    AppHarness& app = run.app();
    PlayHarness& play = run.play();
    Autoplay* bot = play.bot();
    ASSERT_NE(bot, nullptr);
    app.stepUntil([&] { return bot->Done(); }, 8 * 6000, "the bot to finish levels 1 to 8");
    EXPECT_FALSE(bot->Stuck()) << bot->StateDump();
    const std::vector<AutoplayResult>& results = bot->Results();
    ASSERT_EQ(results.size(), 8u);
    // Level: the guides answered (the level's own and its follow-ups).
    const int guides[] = {2, 4, 5, 2, 3, 1, 0, 2};
    for (std::size_t i = 0; i < results.size(); ++i) {
        EXPECT_TRUE(results[i].Victory) << Autoplay::FormatResult(results[i]);
        EXPECT_EQ(results[i].Guides, guides[i]) << Autoplay::FormatResult(results[i]);
    }
    std::vector<int> shown = GameEntry::UserData()->GetFirstGuideDatas();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown,
              (std::vector<int>{0, 1, 4, 6, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 36}));
}
