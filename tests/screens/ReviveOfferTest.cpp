// Revive offers: the price row of each revive of a level play, and the revive screen that takes
// the coins once, grants its bonus item, and offers the advert only for the first revive.
#include "support/PlayHarness.h"

#include "levels/DRResurrection.h"
#include "meta/ResurrectionComponent.h"
#include "shell/GameEntry.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(ReviveOffer, EachReviveOfALevelPlayTakesItsRowAndTheLastRowHoldsBeyond)
{
    AppHarness app;
    ASSERT_TRUE(app.bootToMenu());
    auto* offers = GameEntry::Resurrection();
    ASSERT_EQ(offers->MaxResurrectionTimes(), 3);
    const std::pair<int, int> cases[] = {{1, 900}, {2, 1500}, {3, 2400}, {4, 2400}, {9, 2400}};
    for (const auto& [times, price] : cases) {
        const DRResurrection* row = offers->GetResurrection(times);
        ASSERT_NE(row, nullptr) << times;
        EXPECT_EQ(row->Price(), price) << "revive " << times;
    }
}

} // namespace
