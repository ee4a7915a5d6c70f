/*
 * Runs the level-passed rule against two fakes that write their calls down as short texts. Whole
 * lists are compared, so a missing, extra or reordered call fails the test. The fakes keep
 * separate lists, so the order between a record call and a progress call is left open.
 */
#include "levels/PassLevelRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FakeRecord
{
    std::vector<std::string> calls;
    void SetLevelId(int lv, int star)
    {
        calls.push_back("star " + std::to_string(lv) + " " + std::to_string(star));
    }
    void SetCurLevelId(int lv) { calls.push_back("cur " + std::to_string(lv)); }
    void SetCurPassedMaxId(int lv) { calls.push_back("max " + std::to_string(lv)); }
    bool SaveUserData()
    {
        calls.push_back("save");
        return true;
    }
};

struct FakeProgress
{
    std::vector<std::string> calls;
    void AddTaskProgress(int type, int count)
    {
        calls.push_back("task " + std::to_string(type) + " +" + std::to_string(count));
    }
    void RecordPassLevel(int lv) { calls.push_back("analytics " + std::to_string(lv)); }
};

} // namespace

TEST(PassLevel, TheNewestLevelUnlocksTheNextAndAdvancesTheTasks)
{
    FakeRecord record;
    FakeProgress progress;
    // The first two numbers match and lie below the third, so level 6 opens: it becomes both the
    // current and the highest level, and the save comes last, after those changes.
    const auto d = PassLevelRules::Apply({5, 5, 140, true}, 2, record, progress);
    EXPECT_TRUE(d.UnlocksNext);
    EXPECT_EQ(d.NextCurLevelId, 6);
    EXPECT_EQ(record.calls, (std::vector<std::string>{"star 5 2", "cur 6", "max 6", "save"}));
    EXPECT_EQ(progress.calls,
              (std::vector<std::string>{"task 6 +1", "task 7 +2", "analytics 5", "task 15 +1"}));

    // New fakes, because the lists only grow. With the flag off just the "task 15" call goes away,
    // and "task 7" moves by the star count, now 3.
    FakeProgress plain;
    FakeRecord again;
    PassLevelRules::Apply({5, 5, 140, false}, 3, again, plain);
    EXPECT_EQ(plain.calls, (std::vector<std::string>{"task 6 +1", "task 7 +3", "analytics 5"}));
}

TEST(PassLevel, AReplayOrTheLastLevelOnlyRecordsTheStars)
{
    // Level 3 lies behind 9, and 140 has no level after it. Both still store their stars and save.
    for (const PassLevelState& state :
         {PassLevelState{3, 9, 140, true}, PassLevelState{140, 140, 140, true}}) {
        FakeRecord record;
        FakeProgress progress;
        const auto d = PassLevelRules::Apply(state, 1, record, progress);
        EXPECT_FALSE(d.UnlocksNext);
        EXPECT_EQ(d.NextCurLevelId, state.CurLevelId);
        EXPECT_EQ(record.calls,
                  (std::vector<std::string>{"star " + std::to_string(state.CurLevelId) + " 1", "save"}));
        EXPECT_TRUE(progress.calls.empty());
    }
}
