#include "levels/ContentChecker.h"
#include "levels/FormTextCheck.h"
#include "support/FontMeasuring.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace {

std::set<ContentIssueKind> kindsIn(const std::string& folder)
{
    std::set<ContentIssueKind> kinds;
    for (const ContentProblem& p : ContentChecker::CheckFolder(folder).Issues)
        kinds.insert(p.Kind);
    return kinds;
}

std::string fixture(const char* name)
{
    return (std::filesystem::path(MARBLE_TEST_FIXTURES) / "content" / name).string();
}

} // namespace

TEST(ContentCheck, ShippedRailsAndLevelsPass)
{
    const auto folder = std::filesystem::path(MARBLE_SOURCE_ASSETS) / "GameMain" / "InGameConfig";
    const ContentReport report = ContentChecker::CheckFolder(folder.string(), 140, 74);
    for (const ContentProblem& p : report.Issues)
        ADD_FAILURE() << p.Text() << " [" << ContentIssueKindName(p.Kind) << "]";
    EXPECT_TRUE(report.Passed());

    // Every rail keeps to the path constants, and ids 1 to 74 are all there.
    LevelCatalog catalog;
    catalog.LoadFolder(folder.string(), 140, 74);
    // With 74 distinct integer keys in sorted order, a first key of 1 and a last of 74 leave no
    // room for a gap.
    ASSERT_EQ(catalog.Rails().size(), 74u);
    EXPECT_EQ(catalog.Rails().begin()->first, 1);
    EXPECT_EQ(catalog.Rails().rbegin()->first, 74);
    EXPECT_EQ(catalog.Levels().size(), 140u);
    for (const auto& [id, rail] : catalog.Rails()) {
        // The length counts samples of 0.01 units, so 40 to 90 units means 4000 to 9000 samples.
        const float units = static_cast<float>(catalog.BallPathLength(id)) * 0.01f;
        EXPECT_GE(units, 40.0f) << "rail " << id;
        EXPECT_LE(units, 90.0f) << "rail " << id;
    }
}

TEST(ContentCheck, EachKindOfBrokenContentIsReported)
{
    struct Case
    {
        const char* folder;
        ContentIssueKind kind;
    };
    for (const Case& c : {Case{"rail_too_short", ContentIssueKind::RailTooShort},
                          Case{"rail_overlap", ContentIssueKind::RailOverlap},
                          Case{"seat_on_rail", ContentIssueKind::SeatOnRail},
                          Case{"too_few_colours", ContentIssueKind::TooFewColours},
                          Case{"collect_past_chain", ContentIssueKind::CollectPastChain},
                          Case{"unknown_head_token", ContentIssueKind::UnknownHeadToken},
                          Case{"unpaired_bridge", ContentIssueKind::UnpairedBridge},
                          Case{"duplicate_rail_id", ContentIssueKind::DuplicateRailId},
                          Case{"rail_under_bar", ContentIssueKind::UnderHudBar},
                          Case{"stars_too_close", ContentIssueKind::StarsTooClose}})
        EXPECT_EQ(kindsIn(fixture(c.folder)), std::set<ContentIssueKind>{c.kind}) << c.folder;
    EXPECT_TRUE(kindsIn(fixture("valid")).empty());
}

// The checker reads tables, dictionaries and the action map through the game's loaders and reports
// each file they refuse in the loader's own words; the shipped ones pass.
TEST(ContentCheck, DataFilesAreReportedInTheLoadersWords)
{
    FontMeasuring fonts; // the screens' texts as drawn
    const std::string folder = std::string(MARBLE_TEST_FIXTURES) + "/hardening/data_files";
    std::map<std::string, std::string> reasons;
    for (const ContentProblem& p : ContentChecker::CheckDataFiles(folder))
        reasons[p.Source] = p.Reason;
    EXPECT_NE(reasons["DataTables/Area.txt"].find("MaxLv 1 comes before MinLv 20"), std::string::npos)
        << reasons["DataTables/Area.txt"];
    EXPECT_NE(reasons["Localization/en-us/Dictionaries/Default.xml"].find("not valid UTF-8"),
              std::string::npos);
    EXPECT_NE(reasons["Configs/InputAcions.json"].find("has no bindings"), std::string::npos);
    EXPECT_EQ(reasons["DataTables/Task.txt"], "the file is missing or unreadable");

    for (const ContentProblem& p : ContentChecker::CheckDataFiles(MARBLE_SOURCE_ASSETS))
        ADD_FAILURE() << p.Text();
}

// A guide whose level lacks what it explains, a level named twice and a level that does not exist
// are each reported; the shipped table has none of them (checked with the data files above).
TEST(ContentCheck, AGuideWhoseLevelLacksItsElementIsReported)
{
    namespace fs = std::filesystem;
    TempFolder dir;
    fs::create_directories(dir.path() / "GameMain" / "DataTables");
    fs::create_directory_symlink(fs::absolute(fs::path(MARBLE_SOURCE_ASSETS) / "GameMain" / "InGameConfig"),
                                 dir.path() / "GameMain" / "InGameConfig");
    dir.write("GameMain/DataTables/FirstGuide.txt",
              "#\tguides\n#\tId\t\tLevelId\n#\tint\t\tint\n"
              "\t0\tThreeClear\t1\n\t6\tIce\t2\n\t17\tExchangeBullet\t1\n"
              "\t36\tCollectModeGuide\t3\n\t9\tLava\t999\n");
    std::map<std::string, ContentIssueKind> found;
    for (const ContentProblem& p : ContentChecker::CheckGuides(dir.str()))
        found[p.Source] = p.Kind;
    const std::string table = "DataTables/FirstGuide.txt: guide ";
    EXPECT_EQ(found.size(), 4u);
    EXPECT_EQ(found[table + "6 on level 2"], ContentIssueKind::GuideWithoutElement);
    EXPECT_EQ(found[table + "36 on level 3"], ContentIssueKind::GuideWithoutElement);
    EXPECT_EQ(found[table + "17 on level 1"], ContentIssueKind::BadValue);
    EXPECT_EQ(found[table + "9 on level 999"], ContentIssueKind::MissingFile);
}

// The texts of the in-level screens in every language, measured by the font engine: an over-long
// text is reported on each label that shows it, in its language only; a count beside its icon that
// breaks over two lines is reported too. The shipped texts pass (with the data files above).
TEST(ContentCheck, ATextTooLongForItsBoxIsReported)
{
    namespace fs = std::filesystem;
    FontMeasuring fonts;
    ASSERT_TRUE(fonts.Real());
    TempFolder dir;
    const fs::path shipped = fs::absolute(fs::path(MARBLE_SOURCE_ASSETS) / "GameMain");
    fs::create_directories(dir.path() / "GameMain" / "UI");
    fs::create_directory_symlink(shipped / "UI" / "UIForms", dir.path() / "GameMain" / "UI" / "UIForms");
    for (const char* lang : {"en-us", "ko-kr"}) {
        std::string text;
        ASSERT_TRUE(LevelCatalog::ReadFile(
            (shipped / "Localization" / lang / "Dictionaries" / "Default.xml").string(), text));
        if (std::string(lang) == "ko-kr") {
            const std::string from = "Key=\"Common.Retry\" Value=\"";
            const auto at = text.find(from);
            ASSERT_NE(at, std::string::npos);
            text.insert(at + from.size(), "처음부터 이 레벨을 다시 한 번 도전하기 ");
        }
        dir.write(std::string("GameMain/Localization/") + lang + "/Dictionaries/Default.xml", text);
    }
    std::vector<std::string> found;
    for (const ContentProblem& p : FormTextCheck::Check(dir.str())) {
        EXPECT_EQ(p.Kind, ContentIssueKind::TextOverflow);
        found.push_back(p.Text());
    }
    ASSERT_EQ(found.size(), 1u) << (found.empty() ? "" : found.front());
    EXPECT_NE(found[0].find("GameDefeatForm/Content/Buttons/RetryButton/Label: ko-kr"), std::string::npos)
        << found[0];

    // A target's count in a box so narrow that it wraps: the pair of icon and count would split.
    TempFolder narrow;
    fs::create_directories(narrow.path() / "GameMain");
    fs::create_directory_symlink(shipped / "Localization", narrow.path() / "GameMain" / "Localization");
    narrow.write("GameMain/UI/UIForms/GameForm.json", R"({"name": "GameForm", "children": [
        {"name": "Top", "children": [{"name": "Target", "children": [{"name": "Targets", "children": [
            {"name": "Collect", "children": [{"name": "Fairy", "children": [{"name": "Count", "components": [
                {"type": "RectTransform", "sizeDelta": [40, 120]},
                {"type": "Text", "fontSize": 34}]}]}]}]}]}]}]})");
    found.clear();
    for (const ContentProblem& p : FormTextCheck::Check(narrow.str()))
        if (p.Kind == ContentIssueKind::TextOverflow)
            found.push_back(p.Text());
    ASSERT_EQ(found.size(), 1u) << (found.empty() ? "" : found.front());
    EXPECT_NE(found[0].find("Collect/Fairy/Count: en-us \"x88\" breaks over"), std::string::npos) << found[0];
}
