// Two runs of the application in one process: the second starts as if the process were new.
#include "app/AppOptions.h"
#include "levels/BallPathValues.h"
#include "levels/LevelComponent.h"
#include "shell/GameEntry.h"
#include "support/AppHarness.h"

#include <gtest/gtest.h>

// Runs one AppHarness in an inner scope until it is well into level 3, so that its destruction has
// to empty the ball path, the level component and the options. Those globals are read while no
// application exists. A second harness with default options must then stay at the menu on level 1.
TEST(ProcessStateTest, ASecondRunSeesNothingOfTheFirst)
{
    {
        AppHarnessOptions first;
        first.startLevel = 3;
        AppHarness h(first);
        ASSERT_TRUE(h.stepUntilProcedure("ProcedureMain", 1200));
        h.step(120);
        ASSERT_FALSE(BallPathValues::BallPath.empty());
        ASSERT_EQ(GameEntry::Level()->CurLevelId, 3);
    }
    EXPECT_TRUE(BallPathValues::BallPath.empty());
    EXPECT_EQ(BallPathValues::EndIndex, 0);
    EXPECT_EQ(GameEntry::Level(), nullptr);
    EXPECT_EQ(appOptions().startLevel, 0);

    AppHarness second;
    ASSERT_TRUE(second.bootToMenu());
    second.step(60);
    EXPECT_EQ(second.currentProcedureName(), "ProcedureMenu") << "the first run's --level started again";
    EXPECT_EQ(GameEntry::Level()->CurLevelId, 1);
    EXPECT_EQ(second.countLog("procedure: ProcedureLaunch"), 1);
}
