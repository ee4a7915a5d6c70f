// The reward screen: no tap counts during the opening, two taps start one set of flights, each
// reward flies its copies to the coin or heart display, the counters change only when the screen
// has gone, and a screen closed early takes its flights with it.
#include "support/AppHarness.h"

#include "meta/AwardComponent.h"
#include "platform/engine/Scene.h"
#include "platform/framework/UIComponent.h"
#include "screens/GetAwardForm.h"
#include "shell/GameEntry.h"
#include "shell/GameEvents.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

GetAwardForm* openReward(AppHarness& app, std::vector<AwardItemData> rewards, TreasureBoxType box,
                         int* called)
{
    GameEntry::Award()->GetAward(
        std::move(rewards), [called] { ++*called; }, box, "");
    app.stepUntil([&] { return app.form("GetAwardForm") != nullptr; }, 60, "the reward screen");
    return app.formAs<GetAwardForm>("GetAwardForm");
}

void tap(AppHarness& app)
{
    const platform::Rect r = app.screenRect("GetAwardForm", "Content/CloseButton");
    app.tapScreen({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
}

} // namespace

TEST(GetAwardForm, CoinsAndALifeFlyTheirCopiesOnceAndTheCountersChangeAtTheEnd)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    app.watchEvent(CoinsUpdateEventArgs::EventId);
    int called = 0;
    GetAwardForm* form = openReward(app, {{1, 250}, {11, 1}}, TreasureBoxType::Task2, &called);
    ASSERT_NE(form, nullptr);
    for (int i = 0; i < 60; ++i) { // taps all through the box's opening
        tap(app);
        app.step();
    }
    EXPECT_FALSE(form->IsClosing());
    ASSERT_TRUE(app.stepUntil([&] { return form->CanClose(); }, 300, "the opening to end"));
    EXPECT_EQ(form->ShownSlots(), 2);
    const int coinEvents = app.eventCount(CoinsUpdateEventArgs::EventId);
    tap(app);
    tap(app); // the second tap starts nothing more
    EXPECT_TRUE(form->IsClosing());
    int most = 0;
    ASSERT_TRUE(app.stepUntil(
        [&] {
            most = std::max(most, form->FlyingCopies());
            if (app.form("GetAwardForm") != nullptr) {
                EXPECT_EQ(app.eventCount(CoinsUpdateEventArgs::EventId), coinEvents);
            }
            return app.form("GetAwardForm") == nullptr;
        },
        600, "the screen to close after its flights"));
    EXPECT_EQ(form->LaunchedCopies(), 10 + 1); // ten coins, one heart
    EXPECT_GT(most, 1);
    app.step(2);
    EXPECT_GT(app.eventCount(CoinsUpdateEventArgs::EventId), coinEvents); // delivered the next frame
    EXPECT_EQ(called, 1);
}

TEST(GetAwardForm, ClosedEarlyItTakesItsFlightsAlongAndReportsOnce)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    int called = 0;
    GetAwardForm* form = openReward(app, {{1, 500}, {7, 3}}, TreasureBoxType::None, &called);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(app.stepUntil([&] { return form->CanClose(); }, 300, "the opening to end"));
    tap(app);
    ASSERT_TRUE(app.stepUntil([&] { return form->FlyingCopies() > 2; }, 60, "icons in the air"));
    GameEntry::UI()->CloseAllLoadedUIForms();
    app.step(3);
    EXPECT_EQ(form->FlyingCopies(), 0);
    EXPECT_EQ(app.uiObject("GetAwardForm", "Flying"), nullptr);
    EXPECT_EQ(called, 1);

    // No reward at all: a tap once it may closes at once.
    form = openReward(app, {}, TreasureBoxType::None, &called);
    if (form != nullptr) {
        ASSERT_TRUE(app.stepUntil([&] { return form->CanClose(); }, 300, "the opening to end"));
        tap(app);
        app.step(3);
        EXPECT_EQ(app.form("GetAwardForm"), nullptr);
    }
    EXPECT_EQ(called, 2);
}
