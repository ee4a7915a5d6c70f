/*
 * Checks how level and rail JSON becomes configs, how the catalog gathers them, and how a level is
 * read from the editor's folder. A conversion returns a result that tests true on success and
 * otherwise carries an error text and a kind, and the failure tests look at both. railJson
 * supplies a valid rail to the rail tests and the catalog test. The catalog is driven in a fixed
 * order: BeginLoad with the expected counts, one loaded or failed call per file, then FinishLoad
 * before any lookup.
 */
#include "levels/AppExtendHelper.h"
#include "levels/LevelCatalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A small valid rail: a long serpentine of control points.
std::string railJson(int id, const std::string& bridges = "[]", const std::string& extra = "")
{
    // Eight rows of two points, from y 8 down to -6 in steps of 2.
    std::string points;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 2; ++col) {
            // Even rows run from -4 to 4 and odd rows back from 4 to -4, so a row starts right
            // below the point where the previous one ended.
            const float x = (row % 2 == 0) == (col == 0) ? -4.0f : 4.0f;
            if (!points.empty())
                points += ',';
            points.append("{\"x\":").append(std::to_string(x));
            points.append(",\"y\":").append(std::to_string(8.0f - row * 2.0f)).append(",\"z\":0}");
        }
    // The extra text is pasted in just before the closing brace, so it must begin with a comma
    // unless it is empty.
    return "{\"id\":" + std::to_string(id) + ",\"rail1\":[" + points +
           "],\"rail1PosUnderBridge\":" + bridges + extra + "}";
}

} // namespace

TEST(LevelConversion, AbsentKeysKeepTheEditorDefaults)
{
    // The colours are given because a level with fewer than two is refused. The id comes from the
    // argument 7, as the text has none.
    auto level =
        AppExtendHelper::ConvertLevelJsonConfigData2LevelConfig(R"({"ballColors":[1,1,1,1,0,0]})", 7);
    ASSERT_TRUE(level) << level.error();
    EXPECT_EQ(level->Id, 7);
    EXPECT_EQ(level->generalBalls.BallSpeed, 2);
    EXPECT_EQ(level->generalBalls.TotalNum, 50);
    EXPECT_EQ(level->generalBalls.PopNum, 5);
    EXPECT_EQ(level->LevelMode, 0);
    EXPECT_FALSE(level->IsDifficult);
    EXPECT_TRUE(level->generalBalls.Rule.empty());
    EXPECT_TRUE(level->generalBalls.customLevelBalls.empty());
}

TEST(LevelConversion, FieldsLandInTheirRecords)
{
    const char* text = R"({"railId":12,"isDifficult":true,"speed":4,"num":60,"popNum":9,"levelType":2,
        "levelModeArgs":90,"ballColors":[1,0,1,0,1,0],"ballPRs":[40,10],"rule":[1,0,1],
        "coverCounts":[1,2],"coverPRs":[30],"cageCounts":[3],"cageLayerPRs":[20,10],"cagePRs":[50],
        "iceCounts":[4],"iceLayerPRs":[25,5],"icePRs":[10],"birdBallPos":[5],"birdBallIce":[2],
        "customLevelBalls":"1|2-2-3","customShootballs":"3|5","star1Score":100})";
    auto level = AppExtendHelper::ConvertLevelJsonConfigData2LevelConfig(text, 3);
    ASSERT_TRUE(level) << level.error();
    // The cover keys fill the Mask fields and the cage keys the Teng fields. The lists in the text
    // all differ from one another, so two swapped keys would be noticed.
    const BallsConfigData& b = level->generalBalls;
    EXPECT_EQ(level->RailId, 12);
    EXPECT_TRUE(level->IsDifficult);
    EXPECT_EQ(level->LevelMode, 2);
    EXPECT_EQ(level->LevelModeArgs, 90);
    EXPECT_EQ(b.BallSpeed, 4);
    EXPECT_EQ(b.TotalNum, 60);
    EXPECT_EQ(b.PopNum, 9);
    EXPECT_EQ(b.Star1Score, 100);
    EXPECT_EQ(b.BallProbability, (std::vector<int>{40, 10}));
    EXPECT_EQ(b.MaskBallNum, (std::vector<int>{1, 2}));
    EXPECT_EQ(b.MaskProbability, (std::vector<int>{30}));
    EXPECT_EQ(b.TengBallNum, (std::vector<int>{3}));
    EXPECT_EQ(b.TengLayerProbality, (std::vector<int>{20, 10}));
    EXPECT_EQ(b.TengProbality, (std::vector<int>{50}));
    EXPECT_EQ(b.IceBallNum, (std::vector<int>{4}));
    EXPECT_EQ(b.IceLayerProbality, (std::vector<int>{25, 5}));
    EXPECT_EQ(b.BirdBallIce, (std::vector<int>{2}));
    // The custom ball string is stored as text; it isn't split here.
    EXPECT_EQ(b.customShootballs, "3|5");
}

TEST(LevelConversion, ColoursAreReorderedFromTheEditorOrder)
{
    // Editor order red, blue, yellow, green, purple, orange; type order blue, green, red, orange,
    // yellow, purple.
    EXPECT_EQ(AppExtendHelper::convertBallColors({10, 11, 12, 13, 14, 15}),
              (std::vector<int>{11, 13, 10, 15, 12, 14}));
    // A short list is filled up with zeros. Its two entries are red and blue, which land at index
    // 2 and index 0.
    EXPECT_EQ(AppExtendHelper::convertBallColors({1, 1}), (std::vector<int>{1, 0, 1, 0, 0, 0}));
    auto level =
        AppExtendHelper::ConvertLevelJsonConfigData2LevelConfig(R"({"ballColors":[1,0,0,1,0,0]})", 1);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->generalBalls.BallTypes, (std::vector<int>{0, 1, 1, 0, 0, 0})); // green and red
}

TEST(LevelConversion, UnplayableLevelsAreRefusedWithTheFileAndTheReason)
{
    struct Case
    {
        const char* text;
        ContentIssueKind kind;
        const char* words;
    };
    // A value of the wrong JSON type counts as a malformed file, just like broken syntax, while a
    // number outside the known modes has a kind of its own. An array at the top level is valid
    // JSON but still refused, because an object is required. For a group such as 2-x-3 the message
    // quotes the whole group, not just the x.
    for (const Case& c : {
             Case{R"({"ballColors":[0,1,0,0,0,0]})", ContentIssueKind::TooFewColours, "at least two"},
             Case{R"({"ballColors":[1,1,0,0,0,0],"customLevelBalls":"1|99|2"})",
                  ContentIssueKind::UnknownHeadToken, "\"99\""},
             Case{R"({"ballColors":[1,1,0,0,0,0],"customLevelBalls":"1|2-x-3"})",
                  ContentIssueKind::UnknownHeadToken, "2-x-3"},
             Case{R"({"ballColors":[1,1,0,0,0,0],"levelType":5})", ContentIssueKind::UnknownMode,
                  "levelType"},
             Case{R"({"ballColors":[1,1,0,0,0,0],"speed":"fast"})", ContentIssueKind::MalformedFile,
                  "'speed'"},
             Case{R"({"ballColors":[1,1,0,0,0,0],"iceCounts":[1,"a"]})", ContentIssueKind::MalformedFile,
                  "iceCounts"},
             Case{R"({"ballColors":[1,1,0,0,0,0])", ContentIssueKind::MalformedFile, "malformed JSON"},
             Case{"[1,2,3]", ContentIssueKind::MalformedFile, "JSON object"},
             Case{"", ContentIssueKind::MalformedFile, "malformed JSON"},
         }) {
        auto level = AppExtendHelper::ConvertLevelJsonConfigData2LevelConfig(c.text, 12);
        ASSERT_FALSE(level) << c.text;
        EXPECT_EQ(level.kind(), c.kind) << c.text;
        // rfind with position 0 can match at the start alone, so this tests a prefix. The file
        // name is built from the id argument 12.
        EXPECT_EQ(level.error().rfind("level12.json: ", 0), 0u) << level.error();
        EXPECT_NE(level.error().find(c.words), std::string::npos) << level.error();
    }
}

TEST(LevelConversion, BridgePairsMarkSamplesFromOneOn)
{
    // The list is flat and read in pairs: 10 to 20 and 0 to 5. The order of the pairs doesn't
    // matter, and both ends belong to the range.
    auto rail = AppExtendHelper::ConvertRailJosnConfigData2RailConfig(railJson(3, "[10, 20, 0, 5]"));
    ASSERT_TRUE(rail) << rail.error();
    // The rail has 16 control points but more than 30 samples, so the marks apply to the sampled
    // path. The size also ensures that unmarked samples exist beyond 20.
    ASSERT_GT(rail->Rail1.size(), 30u);
    for (size_t k = 0; k < rail->Rail1.size(); ++k) {
        // Sample 0 stays unmarked although the second pair starts at 0, so that range begins at 1
        // in effect.
        const bool expected = (k >= 10 && k <= 20) || (k >= 1 && k <= 5);
        EXPECT_EQ(rail->Rail1[k].IsUnderGround, expected) << k;
    }
    EXPECT_EQ(rail->Id, 3);
    EXPECT_TRUE(rail->Rail2.empty());
    EXPECT_TRUE(rail->shooterSeatPos.empty());

    EXPECT_TRUE(AppExtendHelper::IsInUnderRoadPos(10, {10.0f, 20.0f}));
    EXPECT_TRUE(AppExtendHelper::IsInUnderRoadPos(20, {10.0f, 20.0f}));
    EXPECT_FALSE(AppExtendHelper::IsInUnderRoadPos(21, {10.0f, 20.0f}));
    // The same range accepts 1 but refuses 0; the exception is made for the sample, not for the
    // pair.
    EXPECT_FALSE(AppExtendHelper::IsInUnderRoadPos(0, {0.0f, 5.0f}));
    EXPECT_TRUE(AppExtendHelper::IsInUnderRoadPos(1, {0.0f, 5.0f}));
}

TEST(LevelConversion, RailGrassAndSeatsAreConverted)
{
    auto rail = AppExtendHelper::ConvertRailJosnConfigData2RailConfig(
        railJson(4, "[]",
                 R"(,"grassDatas":[{"scale":0.8,"rotation":45,"Position":{"x":1,"y":2,"z":0.1}}],)"
                 R"("pos":[{"x":0,"y":-1,"z":0},{"x":2,"y":0,"z":0}])"));
    ASSERT_TRUE(rail) << rail.error();
    ASSERT_EQ(rail->grassDatas.size(), 1u);
    EXPECT_FLOAT_EQ(rail->grassDatas[0].Scale, 0.8f);
    EXPECT_EQ(rail->grassDatas[0].Position, platform::Vec3(1, 2, 0.1f));
    // The editor stores one angle, which becomes the z component of the direction vector.
    EXPECT_EQ(rail->grassDatas[0].GrassDirection, platform::Vec3(0, 0, 45));
    ASSERT_EQ(rail->shooterSeatPos.size(), 2u);
    EXPECT_EQ(rail->shooterSeatPos[1], platform::Vec3(2, 0, 0));
}

TEST(LevelConversion, BrokenRailsAreRefused)
{
    struct Case
    {
        std::string text;
        ContentIssueKind kind;
    };
    // Three bridge numbers leave 30 without a partner. The rail without an id also has no points,
    // yet it is reported as malformed and not as having too few points. The second argument of the
    // conversion is the name that errors start with.
    for (const Case& c :
         {Case{railJson(1, "[10, 20, 30]"), ContentIssueKind::UnpairedBridge},
          Case{R"({"id":1,"rail1":[{"x":0,"y":0,"z":0},{"x":1,"y":0,"z":0}]})",
               ContentIssueKind::TooFewControlPoints},
          Case{R"({"rail1":[]})", ContentIssueKind::MalformedFile},
          Case{R"({"id":1,"rail1":[{"x":"a","y":0,"z":0}]})", ContentIssueKind::MalformedFile},
          Case{"{\"id\":1,", ContentIssueKind::MalformedFile}}) {
        auto rail = AppExtendHelper::ConvertRailJosnConfigData2RailConfig(c.text, "rail9.json");
        ASSERT_FALSE(rail) << c.text;
        EXPECT_EQ(rail.kind(), c.kind) << rail.error();
        EXPECT_EQ(rail.error().rfind("rail9.json: ", 0), 0u) << rail.error();
    }
}

TEST(LevelCatalog, LoadCompletesWithFailuresAndRefusesBadLevels)
{
    LevelCatalog catalog;
    // Announces four levels and three rails, so seven answers are needed before the load is
    // complete.
    catalog.BeginLoad(4, 3);
    catalog.OnRailLoaded(1, railJson(1));
    catalog.OnRailLoaded(2, railJson(1)); // the same id again
    catalog.OnLevelLoaded(1, R"({"railId":1,"ballColors":[1,1,1,1,0,0]})");
    catalog.OnLevelLoaded(2, R"({"railId":40,"ballColors":[1,1,1,1,0,0]})");
    catalog.OnLevelLoaded(3, "{oops");
    // Five of the seven files have been answered at this point. The two failures that follow count
    // as answers too, so a file that can't be loaded doesn't block the load.
    EXPECT_FALSE(catalog.IsLoadComplete());
    catalog.OnLevelLoadFailed(4, "not found");
    catalog.OnRailLoadFailed(3, "not found");
    ASSERT_TRUE(catalog.IsLoadComplete());
    catalog.FinishLoad();

    ASSERT_NE(catalog.FindLevel(1), nullptr);
    EXPECT_EQ(catalog.FindLevel(2), nullptr); // its rail does not exist
    EXPECT_EQ(catalog.FindLevel(3), nullptr);
    std::vector<ContentIssueKind> kinds;
    for (const ContentProblem& p : catalog.Problems())
        kinds.push_back(p.Kind);
    // Problems stand in the order in which they were found. Level 2 was handed over before level
    // 3, but its absent rail comes last, because that can't be judged until all rails are in.
    EXPECT_EQ(kinds,
              (std::vector<ContentIssueKind>{ContentIssueKind::DuplicateRailId,
                                             ContentIssueKind::MalformedFile, ContentIssueKind::MissingFile,
                                             ContentIssueKind::MissingFile, ContentIssueKind::MissingRail}));
    EXPECT_EQ(catalog.Problems()[0].Source, "rail2.json");
    // Text joins the source file and the reason.
    EXPECT_EQ(catalog.Problems()[4].Text(), "level2.json: rail 40 does not exist");

    // A rail id no file has falls back to rail 1.
    EXPECT_EQ(catalog.GetRailConfig(40), catalog.FindRail(1));
}

TEST(LevelCatalog, ARollInPastTheDeathWarningIsRefused)
{
    // An empty result means that the path is accepted; otherwise the result describes the problem.
    // A first argument of 0 is refused as well, not taken as nothing to check.
    EXPECT_TRUE(LevelCatalog::CheckBallPathForLevel(5000, 10).empty());
    EXPECT_FALSE(LevelCatalog::CheckBallPathForLevel(1700, 1).empty()); // warning before the supply line
    EXPECT_FALSE(LevelCatalog::CheckBallPathForLevel(3000, 30).empty());
    EXPECT_FALSE(LevelCatalog::CheckBallPathForLevel(0, 5).empty());
}

TEST(LevelConversion, DebugModeReadsTheEditorFolderAndNamesTheFailure)
{
    const auto root = std::filesystem::temp_directory_path() / "marble-levels-debug";
    // Clears what an earlier run may have left behind; level1.json in particular must not exist.
    std::filesystem::remove_all(root);
    const auto data = root / "app" / "Data";
    // The editor folder stands beside app, while DataFolder will point to app/Data, so the loader
    // has to climb two levels to find it.
    const auto editor =
        root / std::filesystem::path(u8"关卡编辑器") / "TrakLevelEditor_Data" / "StreamingAssets";
    std::filesystem::create_directories(data);
    std::filesystem::create_directories(editor);
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(editor / "level2.json") << R"({"speed":3,"ballColors":[1,1,0,0,0,0]})";
    std::ofstream(editor / "level3.json") << R"({"speed":)";
    // DataFolder is shared by the whole process, which is why it is set back at the end of the
    // test.
    AppExtendHelper::DataFolder = data.string();

    auto good = AppExtendHelper::LoadEditorLevelConfig(2);
    ASSERT_TRUE(good) << good.error();
    EXPECT_EQ(good->generalBalls.BallSpeed, 3);

    auto missing = AppExtendHelper::LoadEditorLevelConfig(1);
    ASSERT_FALSE(missing);
    // An absent file and an unreadable one have different messages. This one says that the level's
    // config doesn't exist and gives the path; the one for level 3 says that reading failed and
    // adds the exception text after the path.
    EXPECT_EQ(missing.error().rfind("关卡1配置不存在,路径[", 0), 0u) << missing.error();
    EXPECT_NE(missing.error().find("level1.json]"), std::string::npos);

    auto broken = AppExtendHelper::LoadEditorLevelConfig(3);
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error().rfind("关卡3配置读取失败! 文件路径[", 0), 0u) << broken.error();
    EXPECT_NE(broken.error().find("] 异常信息:"), std::string::npos);
    // The trailing space is part of the expected message.
    EXPECT_EQ(broken.error().back(), ' ');

    AppExtendHelper::DataFolder = ".";
    std::filesystem::remove_all(root);
}
