// One pause, several owners: none resumes a game another still holds.
#include "shell/PauseOwners.h"
#include "platform/framework/BaseComponent.h"
#include "shell/GameEntry.h"
#include "support/AppHarness.h"

#include <gtest/gtest.h>

// Follows the set of pause owners from three holds to none, checking after the releases that the
// game stays paused until the set is empty.
TEST(PauseOwnersTest, TheGameResumesOnlyWhenTheLastOwnerLetsGo)
{
    AppHarness h;
    ASSERT_TRUE(h.bootToMenu());
    auto* base = GameEntry::Base();

    PauseOwners::Hold("PauseForm");
    PauseOwners::Hold("PauseForm"); // twice under one name counts once
    PauseOwners::Hold("FirstGuide");
    EXPECT_TRUE(base->IsGamePaused());

    PauseOwners::Release("PauseForm");
    EXPECT_TRUE(base->IsGamePaused()) << "the guide still holds the game";
    EXPECT_FALSE(PauseOwners::IsHeldBy("PauseForm"));

    // Releasing an unknown name must change nothing; a plain counter would drop from one to zero
    // here and resume the game.
    PauseOwners::Release("NobodyHolds");
    EXPECT_TRUE(base->IsGamePaused());

    PauseOwners::Release("FirstGuide");
    EXPECT_FALSE(base->IsGamePaused());
    EXPECT_EQ(base->GameSpeed(), 1.0f);
    EXPECT_FALSE(PauseOwners::IsHeld());
}
