/*
 * Drives a bare ScoreComponent with a small hand-made score table and checks points, floating
 * texts, sounds, quick-clear grades and star thresholds. The fixture registers the table and the
 * event bus, loads the score rows, then records what the component reports. Texts and sounds
 * arrive during the call that causes them, while score updates wait on the bus until
 * events.Update() runs. Time moves through score.update(), so the grade tests choose their own
 * gaps between clears. The later tests pass LevelConfig values to the threshold calculations,
 * ending with one parsed from a fixture whose numbers reach the int limit.
 */
#include "levels/AppExtendHelper.h"
#include "levels/DRScore.h"
#include "levels/LevelConfig.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/EventComponent.h"
#include "play/Ball.h"
#include "play/ScoreComponent.h"
#include "shell/GameEvents.h"

#include "support/GameEntryTestAccess.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using platform::Vec3;

namespace {

// Points chosen so every product is easy to read; the combo rows carry points they must not add.
const char* kScoreTable = "#\tId\t\tType\tName\tScore\n"
                          "\t1\t\t2\tNormalBall\t10\n"
                          "\t2\t\t4\tCombox1\t50\n"
                          "\t3\t\t4\tCombox2\t100\n"
                          "\t6\t\t4\tCombox5\t300\n"
                          "\t7\t\t2\tIceBall\t20\n"
                          "\t8\t\t2\tTengBall\t25\n"
                          "\t9\t\t2\tMaskBall\t20\n"
                          "\t10\t\t2\tLavaBall\t30\n"
                          "\t11\t\t2\tQuestionBall\t20\n"
                          "\t12\t\t3\tHammorSkill\t100\n"
                          "\t17\t\t2\tLightBugBall\t30\n"
                          "\t18\t\t2\tSharpBall\t40\n"
                          "\t19\t\t1\tFairyBall\t100\n"
                          "\t20\t\t1\tBirdBall\t60\n"
                          "\t21\t\t5\tVictoryTrail\t20\n"
                          "\t22\t\t2\tBubbleBall\t35\n"
                          "\t23\t\t7\tVictoryBall\t30\n"
                          "\t24\t\t2\tGood\t50\n"
                          "\t25\t\t2\tGreat\t100\n"
                          "\t26\t\t2\tPerfect\t200\n"
                          "\t27\t\t6\tAce\t500\n"
                          "\t28\t\t2\tEndCount\t9999\n";

// One call of the score effect handler, kept so that a test can compare the texts, the asset and
// the place after the fact.
struct ShownText
{
    Vec3 position;
    std::string showScore, assetName, scoreNum, multiply;
};

// GoogleTest builds a new fixture for each test, so the recorders, the clock and the score start
// fresh. Ball::BallPath is static and outlives the fixture, which is why it is saved and restored
// by hand.
class ScoreTest : public testing::Test
{
protected:
    // The order matters: InitScoreData() takes no argument, so the filled table has to be
    // reachable through GameEntry before it runs.
    void SetUp() override
    {
        auto* table = tables.CreateDataTable<DRScore>();
        std::string error;
        ASSERT_TRUE(platform::DataTableComponent::ParseText(*table, kScoreTable, &error)) << error;
        GameEntryTestAccess::SetDataTable(&tables);
        GameEntryTestAccess::SetEvent(&events);
        events.Subscribe(ScoreUpdateEventArgs::EventId,
                         platform::EventHandler::make(
                             this, 1, [this](void*, platform::GameEventArgs&) { ++scoreUpdates; }));
        score.InitScoreData();
        // Both handlers run inside the scoring call, so tests may read shown and sounds straight
        // afterwards without an event pass.
        score.SetScoreEffectHandler([this](Vec3 p, const std::string& show, const std::string& asset,
                                           const std::string& num, const std::string& mul) {
            shown.push_back({p, show, asset, num, mul});
        });
        score.SetSoundHandler([this](SoundType s) { sounds.push_back(s); });
        savedPath = Ball::BallPath;
    }
    // Runs before the fixture's members are destroyed, so GameEntry drops its pointers to tables
    // and events while both still exist.
    void TearDown() override
    {
        Ball::BallPath = savedPath;
        GameEntryTestAccess::Clear();
    }
    // Frames of 1/60 s of scaled time until `seconds` have passed since the last call.
    void advanceTo(double seconds)
    {
        // The small tolerance absorbs the rounding that builds up when 1/60 is added many times.
        // Without it, a clock a hair below the target would run one frame too many.
        while (clock + 1e-6 < seconds) {
            score.update(1.0f / 60.0f);
            clock += 1.0 / 60.0;
        }
    }
    // Delivers the queued events and returns how many score updates arrived.
    int deliveredUpdates()
    {
        // The count is a running total and is not reset here, so a second call with nothing queued
        // returns the same number again.
        events.Update();
        return scoreUpdates;
    }

    // Members are destroyed in reverse order, so score goes before the event bus and the tables it
    // was set up with.
    platform::DataTableComponent tables;
    platform::EventComponent events;
    ScoreComponent score;
    std::vector<ShownText> shown;
    std::vector<SoundType> sounds;
    int scoreUpdates = 0;
    double clock = 0;
    std::vector<BallPathPoint> savedPath;
};

TEST_F(ScoreTest, CopiesTheRowsOfEveryScoreTypeAndNothingElse)
{
    EXPECT_EQ(score.GetScore(ScoreType::NormalBall), 10);
    EXPECT_EQ(score.GetScore(ScoreType::Ace), 500);
    // Type is the display kind from the table's Type column; 4 marks the combo rows.
    EXPECT_EQ(score.GetScoreData(ScoreType::Combox1)->Type(), 4);
    // Row 28 is past the score types; rows the table lacks score nothing.
    EXPECT_EQ(score.GetScoreData(ScoreType::EndCount), nullptr);
    EXPECT_EQ(score.GetScore(ScoreType::MissileSkill), 0);

    // The rows are copies: the table may go.
    tables.DestroyDataTable<DRScore>();
    EXPECT_EQ(score.GetScore(ScoreType::FairyBall), 100);
}

// One AddScore call with its expected results. added is the change in the total, yOffset is how
// far the text is raised above the given point, and an empty sound means that no sound may play.
struct AddScoreCase
{
    ScoreType type;
    int scoreNum;
    int added;
    const char* asset;
    const char* showScore;
    const char* numberText;
    const char* multiply;
    float yOffset;
    std::optional<SoundType> sound;
};

// The asset follows the row's Type, not its points. The multiply text is scoreNum + 1, so 5 gives
// "x6" and -1 gives "x0". Points are the row's score times scoreNum, 10 x 5 = 50 for the first
// case, except for combo rows, which add 0. The combo sound follows scoreNum rather than the row:
// Combox5 plays Combo5 at 5, Combo7 at 7 and nothing at 8.
TEST_F(ScoreTest, AddScoreCountsPointsAndPicksTheFloatingTextByDisplayKind)
{
    const std::vector<AddScoreCase> cases = {
        {ScoreType::NormalBall, 5, 50, "Effect/FloatChar/normalScore", "+50", "", "x6", 0, {}},
        {ScoreType::FairyBall, 1, 100, "Effect/FloatChar/collectScore", "+100", "", "x2", 0, {}},
        {ScoreType::HammorSkill, 1, 100, "Effect/FloatChar/skillScore", "Use Prop", "+100", "x2", 2, {}},
        {ScoreType::VictoryTrail, 1, 20, "Effect/FloatChar/trailScore", "+20", "", "x2", 0, {}},
        {ScoreType::Ace, 1, 500, "Effect/FloatChar/aceScore", "Ace!", "+500", "x2", 0, SoundType::Ace},
        {ScoreType::VictoryBall, 1, 30, "Effect/FloatChar/victoryscore0", "", "", "x2", 0, {}},
        // Combo rows show their points, unmultiplied, and add none.
        {ScoreType::Combox1, 1, 0, "Effect/FloatChar/comboxScore2", "COMBO", "+50", "x2", 0,
         SoundType::Combo1},
        {ScoreType::Combox2, 2, 0, "Effect/FloatChar/comboxScore3", "COMBO", "+100", "x3", 0,
         SoundType::Combo2},
        {ScoreType::Combox5, 5, 0, "Effect/FloatChar/comboxScore4", "COMBO", "+300", "x6", 0,
         SoundType::Combo5},
        {ScoreType::Combox5, 7, 0, "Effect/FloatChar/comboxScore4", "COMBO", "+300", "x8", 0,
         SoundType::Combo7},
        {ScoreType::Combox5, 8, 0, "Effect/FloatChar/comboxScore4", "COMBO", "+300", "x9", 0, {}},
        {ScoreType::Combox1, -1, 0, "Effect/FloatChar/comboxScore2", "COMBO", "+50", "x0", 0, SoundType::Ace},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asset + std::string(" scoreNum ") + std::to_string(c.scoreNum));
        shown.clear();
        sounds.clear();
        // The total keeps growing from case to case, so the check compares the difference and not
        // the total itself.
        const int before = score.CurGameScore();
        score.AddScore(c.type, Vec3(1.5f, -3, 7), c.scoreNum);
        EXPECT_EQ(score.CurGameScore() - before, c.added);
        // Stops the test here if no text came, since the lines below read shown[0].
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].assetName, c.asset);
        EXPECT_EQ(shown[0].showScore, c.showScore);
        EXPECT_EQ(shown[0].scoreNum, c.numberText);
        EXPECT_EQ(shown[0].multiply, c.multiply);
        // The z passed in, 7, is replaced by -10. For the skill text y becomes -3 + 2 = -1; the
        // other kinds keep -3.
        EXPECT_EQ(shown[0].position, Vec3(1.5f, -3 + c.yOffset, -10));
        if (c.sound)
            EXPECT_EQ(sounds, std::vector<SoundType>{*c.sound});
        else
            EXPECT_TRUE(sounds.empty());
    }
}

TEST_F(ScoreTest, EverySetOfTheScoreRaisesOneUpdateOnTheNextBusPass)
{
    score.InitGameScore(300, 200, 100);
    score.AddScore(ScoreType::NormalBall, Vec3(), 3);
    score.AddScore(ScoreType::Combox1, Vec3(), 1); // no points, no update
    score.AddScore(ScoreType::IceBall, Vec3(), 1);
    EXPECT_EQ(scoreUpdates, 0); // deferred
    // One update from InitGameScore, one from the 30 points of three normal balls and one from the
    // 20 of the ice ball. The combo adds nothing, so the total is 50.
    EXPECT_EQ(deliveredUpdates(), 3);
    EXPECT_EQ(score.CurGameScore(), 50);

    // A type without a row changes nothing and shows nothing.
    score.AddScore(ScoreType::None, Vec3(), 1);
    score.AddScore(ScoreType::MissileSkill, Vec3(), 1);
    EXPECT_EQ(deliveredUpdates(), 3);
    // The three texts are the normal ball, the combo and the ice ball: a combo shows a text
    // although it raises no update.
    EXPECT_EQ(shown.size(), 3u);
}

// The first clear of a run earns nothing, the second Good, the third Great, and later ones
// Perfect. A gap of 1.5 s still continues the run, while 1.7 s breaks it.
TEST_F(ScoreTest, QuickClearsEarnGoodGreatThenPerfectAndAGapRestartsTheRun)
{
    score.InitGameScore(0, 0, 0);
    std::vector<std::string> labels;
    auto clearAt = [&](double t) {
        advanceTo(t);
        shown.clear();
        score.CheckShowGradeScore(Vec3(2, 4, 0));
        // A dash stands for a clear that showed no grade, which keeps labels in step with the
        // clears.
        labels.push_back(shown.empty() ? "-" : shown[0].showScore);
    };
    clearAt(0.0);
    clearAt(1.0);
    clearAt(2.0);
    clearAt(3.7); // 1.7 s after the last clear: the run starts again at one
    EXPECT_EQ(labels, (std::vector<std::string>{"-", "Good", "Great", "-"}));
    EXPECT_EQ(score.CurGameScore(), 50 + 100);
    EXPECT_EQ(sounds, (std::vector<SoundType>{SoundType::Good, SoundType::Great}));
    // The late clear is itself counted as the first of the new run, so the count is 1 and not 0.
    EXPECT_EQ(score.ThreeClearTimes(), 1);

    clearAt(4.0);
    clearAt(4.5);
    clearAt(5.0);
    // 1.5 s after the previous clear and the fifth in this run: the grade stays at Perfect.
    clearAt(6.5);
    EXPECT_EQ(labels.back(), "Perfect");
    EXPECT_EQ(labels[labels.size() - 2], "Perfect");
    EXPECT_EQ(labels[labels.size() - 3], "Great");

    // The grade text sits at the clear, with no number or multiply text.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].assetName, "Effect/FloatChar/Perfect");
    EXPECT_EQ(shown[0].position, Vec3(2, 4, -10));
    EXPECT_EQ(shown[0].scoreNum, "");
    EXPECT_EQ(shown[0].multiply, "");
}

TEST_F(ScoreTest, TheGradeWindowStandsStillWhileTheGameIsPausedAndEndsWithTheLevel)
{
    score.CheckShowGradeScore(Vec3());
    // A zero step leaves the grade time where it was, so the second clear still counts as quick
    // however many frames pass.
    for (int i = 0; i < 600; ++i)
        score.update(0); // ten paused seconds
    shown.clear();
    score.CheckShowGradeScore(Vec3());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].showScore, "Good");

    score.ResetGradeScore();
    EXPECT_EQ(score.CanGradeTime(), 0);
    shown.clear();
    score.CheckShowGradeScore(Vec3());
    EXPECT_TRUE(shown.empty());
    // After the reset the next clear opens a new run, so it shows no grade and brings the count to
    // 1.
    EXPECT_EQ(score.ThreeClearTimes(), 1);
}

// Thresholds are inclusive: 99 gives no star and 100 gives one. The arguments of InitGameScore run
// from the highest threshold to the lowest.
TEST_F(ScoreTest, StarsAtAndAroundEachThreshold)
{
    const std::vector<std::pair<int, int>> scoreToStars = {{0, 0},   {99, 0},  {100, 1}, {199, 1},
                                                           {200, 2}, {299, 2}, {300, 3}, {5000, 3}};
    for (auto [value, stars] : scoreToStars) {
        score.InitGameScore(300, 200, 100);
        score.SetCurGameScore(value);
        EXPECT_EQ(score.GetStar(), stars) << "score " << value;
    }
    EXPECT_EQ(score.MaxScore, 300);
    EXPECT_EQ(score.MidScore(), 200);
    EXPECT_EQ(score.MinScore(), 100);

    score.SetCurGameScore(700);
    // Starting a level also clears the score left from the one before, here 700.
    score.InitGameScore(300, 200, 100);
    EXPECT_EQ(score.CurGameScore(), 0);
}

// Builds a level with just the fields the threshold code is tested on. modeArgs is the play time
// in seconds for mode 2, and totalNum is the ball count for the other modes.
LevelConfig levelOf(int mode, int modeArgs = 0, int totalNum = 0)
{
    LevelConfig level;
    level.LevelMode = mode;
    level.LevelModeArgs = modeArgs;
    level.generalBalls.TotalNum = totalNum;
    return level;
}

// Balls are seconds x 32 / 20, so 45 s gives 72 balls and, at 10 points each, 720.
TEST_F(ScoreTest, OneStarBaseOfASurviveLevelCounts32BallsPerTwentySeconds)
{
    const std::vector<std::pair<int, int>> secondsToBalls = {{90, 144}, {60, 96}, {45, 72}, {10, 16}, {0, 0}};
    for (auto [seconds, balls] : secondsToBalls) {
        // TotalNum is ignored in survive mode.
        EXPECT_EQ(score.CalculateStar1Score(levelOf(2, seconds, 999)), balls * 10) << seconds << " s";
    }
    // Outside survive mode the roles swap: TotalNum counts, 50 x 10 = 500, and the 90 in the mode
    // argument is ignored.
    EXPECT_EQ(score.CalculateStar1Score(levelOf(0, 90, 50)), 500);
    EXPECT_EQ(score.CalculateStar1Score(levelOf(1, 90, 30)), 300);
}

TEST_F(ScoreTest, OneStarBaseCountsCoverLayersSpecialBallsAndCollectables)
{
    LevelConfig level = levelOf(0, 0, 0);
    auto& b = level.generalBalls;

    // 10 ice balls, 30 % with two layers and 20 % with three: 6 + 5 + 6 = 17 layers.
    b.IceBallNum = {4, 6};
    // The percentages apply to the sum of the list, 4 + 6 = 10: three balls with two layers, two
    // with three, and the remaining five with one.
    b.IceLayerProbality = {30, 20};
    EXPECT_EQ(score.CalculateStar1Score(level), 17 * 20);

    // Fewer than two percentages: one layer each.
    b.IceLayerProbality = {50};
    EXPECT_EQ(score.CalculateStar1Score(level), 10 * 20);
    // Emptied so that the next sum holds the vines alone.
    b.IceBallNum.clear();

    // 3 vines, all with two layers: 6 layers.
    b.TengBallNum = {3};
    b.TengLayerProbality = {100, 0};
    EXPECT_EQ(score.CalculateStar1Score(level), 6 * 25);
    b.TengBallNum.clear();

    b.MaskBallNum = {2, 1};
    b.LightBugNum = {1};
    b.LavaBallNum = {2};
    b.SharpBallNum = {1};
    b.BubbleBallNum = {2};
    b.QuestionBallNum = {2};
    // Collectables count by the number of positions, not their values: three fairies at 100 each
    // and two birds at 60.
    b.FairyBallPos = {10, 20, 30};
    b.BirdBallPos = {5, 6};
    // A question ball is worth its own 20 plus the 10 of a normal ball. The whole sum is 740.
    const int expected = 3 * 20 + 1 * 30 + 2 * 30 + 1 * 40 + 2 * 35 + 2 * (20 + 10) + 3 * 100 + 2 * 60;
    EXPECT_EQ(score.CalculateStar1Score(level), expected);
}

// The first star is the smaller of the level's base score s1 and a third of the total T; the
// second and third are two and three times that. Divisions drop the remainder: 40 / 6 counts as 6,
// and 7 / 8 as 0.
TEST_F(ScoreTest, ComputedThresholdsAddTheVictoryBonusAndStayInTheRatioOneTwoThree)
{
    // Replaces the shared static path for this test; TearDown puts the saved one back.
    Ball::BallPath.assign(static_cast<std::size_t>(Ball::BallRadiusIndex) * 20 + 50,
                          BallPathPoint{}); // 20 slots

    struct Case
    {
        int mode;
        bool difficult;
        int totalNum;
        int ballCount;
        int star1;
    };
    const std::vector<Case> cases = {
        // clear all: s1 500, bonus 20 x 10, 40 / 8 x 100 -> T 1200, s1 capped at 400
        {0, false, 50, 40, 400},
        // difficult: 40 / 6 x 100 = 600 -> T 1300 -> 433
        {0, true, 50, 40, 433},
        // collect: bonus 30 x 5 = 150; s1 100 is below (100 + 150 + 1000) / 3
        {1, false, 10, 80, 100},
        // an unknown mode has no bonus: T = 500 + 0 + 0, s1 capped at 166
        {5, false, 50, 7, 166},
    };
    for (const auto& c : cases) {
        LevelConfig level = levelOf(c.mode, 0, c.totalNum);
        level.IsDifficult = c.difficult;
        const auto stars = score.CalculateStarScore(level, c.ballCount);
        EXPECT_EQ(stars[0], c.star1) << "mode " << c.mode;
        EXPECT_EQ(stars[1], 2 * stars[0]);
        EXPECT_EQ(stars[2], 3 * stars[0]);
    }

    // Survive for 90 s: 144 balls x 10 = 1440; bonus 150; 60 / 8 x 100 = 700 -> T 2290 -> 763.
    const auto survive = score.CalculateStarScore(levelOf(2, 90, 0), 60);
    // 2290 / 3 gives 763, and the third star is 3 x 763 = 2289, not T itself, because the ratio is
    // kept exact.
    EXPECT_EQ(survive, (std::array<int, 3>{763, 1526, 2289}));
}

} // namespace

// A level file's numbers near the int range give a large score, not a wrapped or undefined one.
TEST_F(ScoreTest, OneStarBaseOfHugeNumbersStaysInRange)
{
    std::ifstream in(std::string(MARBLE_TEST_FIXTURES) + "/hardening/levels/score_overflow.json");
    std::stringstream text;
    text << in.rdbuf();
    auto data = AppExtendHelper::ParseLevelEditorConfigData(text.str(), "score_overflow.json");
    // The result is dereferenced below, so a failed parse has to end the test here and print its
    // error.
    ASSERT_TRUE(data) << data.error();
    LevelConfig level = AppExtendHelper::ConvertLevelEditorConfigData2LevelConfig(*data, 1);
    const int s1 = score.CalculateStar1Score(level);
    EXPECT_EQ(s1, INT_MAX);
    // With the mode argument at 0, the part that pushed the sum to the limit is gone and the ice
    // layers remain: 20 x 20 = 400.
    level.LevelModeArgs = 0;
    // Ten iced balls, every one with a second layer (the percentage held at 100): 20 layers.
    EXPECT_EQ(score.CalculateStar1Score(level), 20 * score.GetScore(ScoreType::IceBall));
}
