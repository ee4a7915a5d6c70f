#include "levels/AppExtendHelper.h"
#include "levels/ContentChecker.h"
#include "levels/LevelCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string fixtureText(const std::string& relative)
{
    std::ifstream in(std::filesystem::path(MARBLE_TEST_FIXTURES) / "hardening" / relative, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string validRail()
{
    std::ifstream in(std::filesystem::path(MARBLE_TEST_FIXTURES) / "content" / "valid" / "rail1.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

// Numbers no double holds are a refused file that names itself, not an exception that ends the game.
TEST(LoaderLimits, NumbersBeyondADoubleAreRefusedWithTheFileName)
{
    LevelCatalog catalog;
    catalog.BeginLoad(1, 1);
    ASSERT_NO_THROW(catalog.OnLevelLoaded(1, fixtureText("level_1e400.json"), "level_1e400.json"));
    ASSERT_NO_THROW(catalog.OnRailLoaded(1, fixtureText("rail_1e400.json"), "rail_1e400.json"));
    ASSERT_EQ(catalog.Problems().size(), 2u);
    for (const ContentProblem& p : catalog.Problems()) {
        EXPECT_NE(p.Source.find("1e400.json"), std::string::npos) << p.Text();
        EXPECT_EQ(p.Kind, ContentIssueKind::MalformedFile) << p.Text();
    }
    EXPECT_TRUE(catalog.Levels().empty());
    EXPECT_TRUE(catalog.Rails().empty());
}

// Rails that would cost a path of gigabytes or stall a level, and rails that cannot be one.
TEST(LoaderLimits, RailsAskingTooMuchOrNothingAreRefused)
{
    struct Case
    {
        const char* file;
        ContentIssueKind kind;
        const char* reason;
    };
    const Case cases[] = {
        {"rail_many_points.json", ContentIssueKind::BadValue, "'rail1' has 1001 entries"},
        {"rail_zigzag.json", ContentIssueKind::BadValue, "too long for a board"},
        {"rail_many_grass.json", ContentIssueKind::BadValue, "'grassDatas' has 1001 entries"},
        {"rail_many_seats.json", ContentIssueKind::BadValue, "'pos' has 1001 entries"},
        {"rail_identical_points.json", ContentIssueKind::TooFewControlPoints, "1 distinct control point"},
        {"rail_reversed_bridge.json", ContentIssueKind::BadBridgeRange, "ends before it starts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto rail = AppExtendHelper::ConvertRailJosnConfigData2RailConfig(fixtureText(c.file), c.file);
        EXPECT_FALSE(rail);
        if (rail)
            continue;
        EXPECT_EQ(rail.kind(), c.kind) << rail.error();
        EXPECT_NE(rail.error().find(c.file), std::string::npos) << rail.error();
        EXPECT_NE(rail.error().find(c.reason), std::string::npos) << rail.error();
    }
}

// Levels that cannot play as written, or that would stall: refused by the loader, and reported by
// the content checker in the same words.
TEST(LoaderLimits, LevelsThatCannotPlayAreRefusedAndReported)
{
    struct Case
    {
        const char* file;
        ContentIssueKind kind;
        const char* reason;
    };
    const Case cases[] = {
        {"speed_zero.json", ContentIssueKind::BadValue, "'speed' 0"},
        {"popnum_zero.json", ContentIssueKind::BadValue, "'popNum' 0"},
        {"negative_probability.json", ContentIssueKind::BadValue, "'icePRs' holds -5"},
        {"unknown_rule.json", ContentIssueKind::BadValue, "'rule' holds 7"},
        {"shoot_type_99.json", ContentIssueKind::BadValue, "'shootType' 99"},
        {"descending_stars.json", ContentIssueKind::BadValue, "do not rise"},
        {"timed_no_time.json", ContentIssueKind::BadTarget, "won at once"},
        {"collect_nothing.json", ContentIssueKind::BadTarget, "won at once"},
        {"many_question_balls.json", ContentIssueKind::BadValue, "more than 400"},
        {"long_custom_head.json", ContentIssueKind::BadValue, "more than 400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string text = fixtureText(std::string("levels/") + c.file);
        ASSERT_FALSE(text.empty());
        auto level = AppExtendHelper::ConvertLevelJsonConfigData2LevelConfig(text, 1, c.file);
        EXPECT_FALSE(level);
        if (level)
            continue;
        EXPECT_EQ(level.kind(), c.kind) << level.error();
        EXPECT_NE(level.error().find(c.reason), std::string::npos) << level.error();

        // The checker reads the folder through the same loader.
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("marble-limits-" + std::string(c.file));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "level1.json") << text;
        std::ofstream(dir / "rail1.json") << validRail();
        const ContentReport report = ContentChecker::CheckFolder(dir.string(), 1, 1);
        std::filesystem::remove_all(dir);
        EXPECT_EQ(report.Issues.size(), 1u);
        if (report.Issues.size() != 1)
            continue;
        EXPECT_EQ(report.Issues[0].Source, "level1.json");
        EXPECT_EQ(report.Issues[0].Kind, c.kind);
        EXPECT_NE(report.Issues[0].Reason.find(c.reason), std::string::npos) << report.Issues[0].Reason;
    }
}

// 96 x popNum in int wrapped round to a small number and let the level through.
TEST(LoaderLimits, APopNumberNearTheIntRangeIsRefusedNotWrapped)
{
    LevelCatalog catalog;
    catalog.BeginLoad(1, 1);
    catalog.OnLevelLoaded(1, fixtureText("levels/popnum_intmax.json"));
    catalog.OnRailLoaded(1, validRail());
    ASSERT_TRUE(catalog.IsLoadComplete());
    catalog.FinishLoad();
    EXPECT_EQ(catalog.FindLevel(1), nullptr);
    ASSERT_EQ(catalog.Problems().size(), 1u);
    EXPECT_EQ(catalog.Problems()[0].Kind, ContentIssueKind::RailTooShort) << catalog.Problems()[0].Text();
}

// A rail folded onto itself has close pairs by the million: the checker reports it after the first
// thousand instead of searching them all (it took the fuzzer's one second and more).
TEST(LoaderLimits, AFoldedRailIsReportedWithoutSearchingEveryPair)
{
    auto rail =
        AppExtendHelper::ConvertRailJosnConfigData2RailConfig(fixtureText("rail_folded.json"), "rail1.json");
    ASSERT_TRUE(rail) << rail.error();
    const auto problems = ContentChecker::CheckRail(*rail, "rail1.json");
    bool overlap = false;
    for (const ContentProblem& p : problems)
        if (p.Kind == ContentIssueKind::RailOverlap) {
            overlap = true;
            EXPECT_NE(p.Reason.find("at least 1000 close pairs"), std::string::npos) << p.Reason;
        }
    EXPECT_TRUE(overlap);
}
