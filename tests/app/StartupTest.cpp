// Start-up of the whole application, headless: the procedure chain, the player record on disk, the
// preload's order, and what a missing asset does.
#include "app/GameApplication.h"
#include "app/ProcedureMenu.h"
#include "app/ProcedurePreload.h"
#include "app/StartupErrorOverlay.h"
#include "levels/LevelComponent.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/RenderSystem.h"
#include "platform/framework/FrameworkComponent.h"
#include "platform/framework/FrameworkLoop.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/framework/Template.h"
#include "platform/ui/UISystem.h"
#include "shell/DefaultLocalDataHelper.h"
#include "shell/GameEntry.h"
#include "shell/StartupError.h"
#include "shell/UserDataComponent.h"
#include "support/AppHarness.h"
#include "support/AssetsWithout.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line-end bytes as they are. A file that can't be opened yields an empty
// string, which decodeRecord then reports as too short.
std::string readBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and the bytes
// are on disk before a harness starts.
void writeBytes(const fs::path& p, const std::string& bytes)
{
    std::ofstream(p, std::ios::binary) << bytes;
}

const char* const kRecordFile = "FenwoldUserData.dat";

// The record file split into its parts; fails the test when the framing is wrong.
nlohmann::ordered_json decodeRecord(const std::string& bytes)
{
    // Five bytes are the least a record can have: three for the mark, one for the version and one
    // for the length. The plain check below is needed as well, because EXPECT carries on after a
    // failure, and ASSERT can't be used in a function that returns a value.
    EXPECT_GE(bytes.size(), 5u);
    if (bytes.size() < 5)
        return {};
    EXPECT_EQ(bytes.substr(0, 3), "DWX");
    EXPECT_EQ(bytes[3], '\0') << "version";
    // 7-bit length, least significant group first.
    std::size_t pos = 4, length = 0;
    int shift = 0;
    // Each byte adds seven bits, and a set high bit says that another follows. For example, 0xAC
    // 0x02 gives 44 + (2 << 7) = 300. The bound on pos ends the loop when the file stops in the
    // middle of the length.
    while (pos < bytes.size()) {
        auto b = static_cast<unsigned char>(bytes[pos++]);
        length |= static_cast<std::size_t>(b & 0x7f) << shift;
        shift += 7;
        if ((b & 0x80) == 0)
            break;
    }
    // pos now stands on the first byte of the JSON, so the difference is the real payload size. A
    // cut file and extra bytes at the end both fail here.
    EXPECT_EQ(length, bytes.size() - pos) << "the length must cover exactly the rest of the file";
    // With exceptions turned off, bad JSON comes back as a discarded value, which the callers
    // catch with is_object(). The ordered type keeps the keys as they stand in the file, so their
    // order can be tested.
    return nlohmann::ordered_json::parse(bytes.substr(pos), nullptr, false);
}

} // namespace

// The history is compared as a whole, so a procedure that is skipped, repeated or entered out of
// turn fails the test, even if the menu is reached in the end.
TEST(StartupTest, LaunchesThroughTheProceduresToTheMenu)
{
    AppHarness h;
    ASSERT_TRUE(h.bootToMenu());
    EXPECT_EQ(h.procedureHistory(), (std::vector<std::string>{"ProcedureLaunch", "ProcedureSplash",
                                                              "ProcedurePreload", "ProcedureMenu"}));
    EXPECT_TRUE(h.logContains("procedure: ProcedureMenu"));
    EXPECT_TRUE(h.formOpened("MenuForm"));
    EXPECT_EQ(h.app().ErrorOverlay(), nullptr);
    EXPECT_FALSE(h.engine().quitRequested());
}

// Nothing is drawn while the game starts (the scene loaded in the preload shows neither its map
// nor its board on its own), and the first picture is the whole first screen: the menu, or for a
// level asked for at launch the loading screen, with no pixel left black.
TEST(StartupTest, TheFirstPictureIsTheWholeFirstScreen)
{
    const struct
    {
        int startLevel;
        const char* firstForm;
    } cases[] = {{0, "MenuForm"}, {1, "LoadingForm"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstForm);
        AppHarnessOptions o;
        o.offscreenRender = true;
        o.startLevel = c.startLevel;
        AppHarness h(o);
        platform::Image frame;
        int blank = 0;
        // The loop ends at the first frame that is not entirely black; 300 is the limit for a
        // start that shows nothing.
        for (int f = 0; f < 300; ++f) {
            h.step();
            ASSERT_TRUE(h.engine().render().capture(frame));
            int black = 0;
            // Steps through RGBA pixels four bytes at a time. A pixel counts as black when red,
            // green and blue are all zero; alpha is ignored.
            for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4)
                black += (frame.rgba[i] | frame.rgba[i + 1] | frame.rgba[i + 2]) == 0;
            const int pixels = frame.width * frame.height;
            // A frame may be fully black, as nothing has been drawn yet, or hold no black pixel at
            // all. Anything in between is a screen shown half finished and fails below.
            if (black == pixels) {
                ++blank;
                continue;
            }
            EXPECT_TRUE(h.formOpened(c.firstForm)) << "frame " << h.frameCount() << " shows something first";
            EXPECT_EQ(black, 0) << "frame " << h.frameCount() << " is not the whole screen";
            break;
        }
        // At least one black frame proves that the test watched the time before the first picture.
        // If all 300 stayed black, the checks inside the loop did not run, so the form is asked
        // for once more here.
        EXPECT_GT(blank, 0);
        EXPECT_TRUE(h.formOpened(c.firstForm));
    }
}

// Two applications use one save folder in turn. The inner scope destroys the first before the
// second is built, so what the second knows has to come from the file.
TEST(StartupTest, TheFirstBootWritesTheRecordAndTheNextBootReadsItBack)
{
    TempFolder save;
    std::string firstBytes;
    {
        AppHarnessOptions o;
        o.saveDir = save.path().string();
        AppHarness h(o);
        ASSERT_TRUE(h.bootToMenu());
        // Read before the test changes anything, so this is the record that the boot itself wrote.
        nlohmann::ordered_json initial = decodeRecord(readBytes(save.path() / kRecordFile));
        ASSERT_TRUE(initial.is_object());
        std::vector<std::string> keys;
        for (auto it = initial.begin(); it != initial.end(); ++it)
            keys.push_back(it.key());
        EXPECT_EQ(keys,
                  (std::vector<std::string>{"PassedMaxId", "CurLevelId", "LifeUsedTime", "SaveLevelDatas",
                                            "SkillDatas", "PurchaseDatas", "LastInGameTime", "TaskDatas",
                                            "FirstGuideDatas", "DailyRewardSaveData", "LevelAttendNums"}));
        EXPECT_EQ(initial["PassedMaxId"], 1);
        EXPECT_EQ(initial["CurLevelId"], 1);
        EXPECT_TRUE(initial["SaveLevelDatas"].empty());

        // Progress worth keeping: the second boot must find exactly this.
        UserDataComponent& user = *GameEntry::UserData();
        user.SetLevelId(1, 3);
        user.SetLevelId(2, 2);
        user.SetCurPassedMaxId(3);
        user.SetCurLevelId(3);
        // Level 3 appears twice, which gives it a count of 2 to look for after the restart,
        // distinct from the single attempts of levels 1 and 2.
        for (int level : {1, 2, 3, 3})
            user.AddLevelAttemptNum(level);
        user.SaveUserData();
        // Taken right after the explicit save and kept outside the scope. Should the first
        // application's shutdown alter the record, the comparison with the second boot's file
        // would show it.
        firstBytes = readBytes(save.path() / kRecordFile);
    }
    AppHarnessOptions o;
    o.saveDir = save.path().string();
    AppHarness h(o);
    ASSERT_TRUE(h.bootToMenu());
    EXPECT_FALSE(h.logContains("unusable"));
    UserDataComponent& user = *GameEntry::UserData();
    EXPECT_EQ(user.GetCurPassexMaxId(), 3);
    EXPECT_EQ(user.GetCurLevel(), 3);
    EXPECT_EQ(user.GetStar(2), 2);
    EXPECT_EQ(user.GetLevelAttemptNum(3), 2);

    nlohmann::ordered_json before = decodeRecord(firstBytes);
    nlohmann::ordered_json after = decodeRecord(readBytes(save.path() / kRecordFile));
    ASSERT_TRUE(before.is_object() && after.is_object());
    // Start-up stamps the time it ran and counts a login of the day; nothing else moves.
    EXPECT_GE(after["LastInGameTime"].get<double>(), before["LastInGameTime"].get<double>());
    before.erase("LastInGameTime");
    after.erase("LastInGameTime");
    ASSERT_EQ(after["TaskDatas"].size(), before["TaskDatas"].size());
    // The one expected change is checked and then undone in the copy: if the count went from 1 to
    // 2, it is set back to 1. The comparison of the full text below can then stay exact for
    // everything else.
    for (std::size_t i = 0; i < after["TaskDatas"].size(); ++i)
        if (after["TaskDatas"][i]["TaskId"] == 1005) {
            EXPECT_EQ(after["TaskDatas"][i]["Count"], before["TaskDatas"][i]["Count"].get<int>() + 1);
            after["TaskDatas"][i]["Count"] = before["TaskDatas"][i]["Count"];
        }
    // Comparing the serialised text also covers the order of the keys and of the list entries.
    EXPECT_EQ(after.dump(), before.dump());
}

TEST(StartupTest, ADamagedRecordIsSetAsideAndTheGameStillReachesTheMenu)
{
    // A well-formed file to damage. Cutting nine bytes off its end leaves the beginning intact, so
    // looking at the first bytes alone would not reveal the damage.
    const std::string valid = DefaultLocalDataHelper::EncodeFile(R"({"PassedMaxId":7,"CurLevelId":7})");
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // The garbage case gives its length because its bytes are not plain text: 23 written
    // characters and the literal's closing zero make 24. A larger number would read past the
    // literal.
    const Case cases[] = {
        {"truncated", valid.substr(0, valid.size() - 9)},
        {"garbage", std::string("\x13\x37not a record at all\xff\xfe", 24)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder save;
        // The file has to be in place before the harness is built, so that the first load of the
        // record meets it.
        writeBytes(save.path() / kRecordFile, c.bytes);
        AppHarnessOptions o;
        o.saveDir = save.path().string();
        AppHarness h(o);
        ASSERT_TRUE(h.bootToMenu());
        // Kept byte for byte for whoever wants to look at it, and said so in the log.
        fs::path bad = save.path() / (std::string(kRecordFile) + ".bad");
        ASSERT_TRUE(fs::exists(bad));
        // The comparison uses the bytes the test wrote, so a copy that was repaired or encoded
        // anew would fail.
        EXPECT_EQ(readBytes(bad), c.bytes);
        EXPECT_TRUE(h.logContains("moved to " + bad.string())) << h.stateDump();
        // The game goes on from the initial record, written afresh in the proper format.
        EXPECT_EQ(GameEntry::UserData()->GetCurPassexMaxId(), 1);
        nlohmann::ordered_json fresh = decodeRecord(readBytes(save.path() / kRecordFile));
        ASSERT_TRUE(fresh.is_object());
        EXPECT_EQ(fresh["PassedMaxId"], 1);
        EXPECT_EQ(h.app().ErrorOverlay(), nullptr);
    }
}

// Two probes are hooked into the framework loop, one just before and one just after the
// procedures' update. They record for each preload frame whether the loads were in and which steps
// were done; the rules are checked on that record after the boot.
TEST(StartupTest, ComponentsInitialiseOnePerFrameInOrderOnceEveryLoadIsIn)
{
    AppHarness h;
    auto* preload = GameEntry::Procedure()->GetProcedure<ProcedurePreload>();
    ASSERT_NE(preload, nullptr);
    // What the preload sees when its frame begins (after the bus has delivered) and what it has
    // done when its frame ends.
    struct Frame
    {
        bool allLoaded = true;
        std::vector<std::pair<std::string, bool>> steps;
    };
    std::vector<Frame> frames;
    bool inPreload = false;
    // Its address serves as the key for both probes, so a single Remove takes them out together.
    // The value is not used.
    int token = 0;
    platform::FrameworkLoop::AddUpdate(&token, platform::FrameworkLoop::kOrderProcedure - 1,
                                       [&](float, float) {
                                           inPreload = h.currentProcedureName() == "ProcedurePreload";
                                           if (!inPreload)
                                               return;
                                           Frame f;
                                           // Starts from true and turns false with the first load
                                           // that is still outstanding.
                                           for (const auto& [key, done] : preload->LoadedFlags())
                                               f.allLoaded = f.allLoaded && done;
                                           frames.push_back(f);
                                       });
    platform::FrameworkLoop::AddUpdate(&token, platform::FrameworkLoop::kOrderProcedure + 1,
                                       [&](float, float) {
                                           // Uses the answer of the first probe instead of asking
                                           // again: in the frame where the preload hands over, the
                                           // current procedure may already be the next one, yet
                                           // the entry added before the update still needs its
                                           // steps.
                                           if (inPreload)
                                               frames.back().steps = preload->InitSteps();
                                       });
    ASSERT_TRUE(h.bootToMenu());
    // The probes hold references to locals that are destroyed before the harness, so they have to
    // be gone before the test ends.
    platform::FrameworkLoop::Remove(&token);
    ASSERT_FALSE(frames.empty());

    const std::vector<std::string> order = {
        "Items", "SkillData", "ScoreData", "StoreData",  "PurchaseData", "Resurrection", "Life",
        "Area",  "Task",      "Maps",      "FirstGuide", "Analytics",    "Ads",          "IAPurchase"};
    // Number of steps complete at the end of the previous frame; the loop compares it with now,
    // the number at the end of the current one.
    std::size_t done = 0;
    std::vector<std::string> ranInOrder;
    bool sawWaitingFrame = false;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("preload frame " + std::to_string(i));
        const auto& steps = frames[i].steps;
        ASSERT_EQ(steps.size(), order.size());
        std::size_t now = 0;
        // Counts the finished steps from the front up to the first unfinished one.
        while (now < steps.size() && steps[now].second)
            ++now;
        // Past that point nothing may be finished, which rules out gaps. With Items and ScoreData
        // done but SkillData not, now is 1 and the entry at index 2 fails.
        for (std::size_t k = now; k < steps.size(); ++k)
            EXPECT_FALSE(steps[k].second) << steps[k].first << " ran before " << steps[now].first;
        // The flags were read before the procedure's update, so a load still missing there must
        // hold back every step of this frame.
        if (!frames[i].allLoaded) {
            sawWaitingFrame = true;
            EXPECT_EQ(now, done) << "an initialisation ran while a load was outstanding";
        }
        // One step a frame; the task step brings the map and the level load with it.
        std::size_t allowed = done < order.size() && order[done] == "Task" ? 2 : 1;
        // Both numbers are unsigned, so a step that went back to unfinished would make the
        // difference wrap to a huge value and fail here too.
        EXPECT_LE(now - done, allowed);
        for (std::size_t k = done; k < now; ++k)
            ranInOrder.push_back(steps[k].first);
        done = now;
    }
    // If the loads were complete from the first frame, the check on waiting frames would not have
    // been exercised.
    EXPECT_TRUE(sawWaitingFrame) << "the loads should take at least a frame";
    // Also demands completeness: a step that had not run by the last preload frame would be
    // missing from the list.
    EXPECT_EQ(ranInOrder, order);
}

// Takes away one asset at a time, each of a different kind: table, configuration, dictionary,
// scene, level and rail. The run has to stop by itself within 300 frames, so a preload that kept
// waiting would fail at that limit.
TEST(StartupTest, AWithheldAssetIsReportedAndShownInsteadOfWaitingForever)
{
    const char* const withheld[] = {
        "GameMain/DataTables/Task.txt",
        "GameMain/Configs/DefaultConfig.txt",
        "GameMain/Localization/en-us/Dictionaries/Default.xml",
        "GameMain/Scenes/Main.json",
        "GameMain/InGameConfig/level1.json",
        "GameMain/InGameConfig/rail1.json",
    };
    for (const char* relative : withheld) {
        SCOPED_TRACE(relative);
        AssetsWithout assets(relative);
        AppHarnessOptions o;
        o.assetsDir = assets.path();
        AppHarness h(o);
        ASSERT_TRUE(h.stepUntil([&] { return h.engine().quitRequested(); }, 300, "the run to stop"));
        std::string asset = std::string("Assets/") + relative;
        // findLog gives the index of the line, negative when there is none, so it has to be
        // checked before it is used on logLines().
        int line = h.findLog("start-up error: ");
        ASSERT_GE(line, 0) << h.stateDump();
        EXPECT_NE(h.logLines()[static_cast<std::size_t>(line)].find(asset), std::string::npos)
            << h.logLines()[static_cast<std::size_t>(line)];
        ASSERT_NE(h.app().ErrorOverlay(), nullptr);
        EXPECT_TRUE(h.app().ErrorOverlay()->Shown());
        // The player sees the same asset name that the log has; it is read from the text object in
        // the scene, not from the error itself.
        std::string shown = h.sceneLabel(StartupErrorOverlay::ObjectName + "/Message");
        EXPECT_NE(shown.find(StartupErrorOverlay::Title), std::string::npos) << shown;
        EXPECT_NE(shown.find(asset), std::string::npos) << shown;
        EXPECT_NE(h.currentProcedureName(), "ProcedureMenu");
    }
}

TEST(StartupTest, InAWindowTheErrorStaysOnScreenAndNothingInitialises)
{
    AssetsWithout assets("GameMain/DataTables/Score.txt");
    AppHarnessOptions o;
    o.assetsDir = assets.path();
    // Replaces the harness's default, under which the other tests here see the run quit after an
    // error.
    o.quitOnStartupError = false;
    o.offscreenRender = true;
    AppHarness h(o);
    // A fixed number of frames, since no event marks the end: the point is that nothing further
    // happens.
    h.step(90);
    EXPECT_FALSE(h.engine().quitRequested());
    EXPECT_EQ(h.currentProcedureName(), "ProcedurePreload");
    // The error persists over these frames but must be logged once, not again on each one.
    EXPECT_EQ(h.countLog("start-up error: "), 1);
    ASSERT_NE(h.app().ErrorOverlay(), nullptr);
    EXPECT_TRUE(h.app().ErrorOverlay()->Shown());
    for (const auto& [step, done] : GameEntry::Procedure()->GetProcedure<ProcedurePreload>()->InitSteps())
        EXPECT_FALSE(done) << step;
    const fs::path picture = h.saveDir() / "error.png";
    ASSERT_TRUE(h.screenshot(picture.string()));
    EXPECT_GT(fs::file_size(picture), 1000u);
}

// Builds the engine and the application by hand in an inner scope, so that leaving it destroys
// just these two. What remains in the globals afterwards can then be put down to the application.
TEST(StartupTest, ShuttingTheApplicationDownLeavesNoGlobalState)
{
    TempFolder save;
    std::vector<std::string> lines;
    // The sink writes into lines, which is declared outside the scope because shutdown may log as
    // well. The previous sink is kept so that it can be put back at the end.
    platform::LogSink previous = platform::setLogSink([&](const std::string& l) { lines.push_back(l); });
    {
        platform::BackendConfig backendConfig;
        backendConfig.audio = false;
        // Declared before the application, which holds on to it, and therefore destroyed after it.
        platform::Engine engine(platform::createHeadlessBackend(backendConfig));
        GameApplication app(engine, GameApplicationConfig{MARBLE_SOURCE_ASSETS, save.path().string()});
        app.Start();
        for (int i = 0; i < 120; ++i)
            engine.runFrame();
        // Shutting down from the menu means that the start-up chain has run and the globals below
        // were really filled.
        ASSERT_EQ(GameEntry::Procedure()->CurrentProcedure(),
                  GameEntry::Procedure()->GetProcedure<ProcedureMenu>());
    }
    EXPECT_EQ(GameEntry::Event(), nullptr);
    EXPECT_EQ(GameEntry::UserData(), nullptr);
    EXPECT_TRUE(platform::ComponentRegistry::All().empty());
    EXPECT_EQ(platform::FrameworkLoop::UpdateCount(), 0u);
    EXPECT_TRUE(platform::UISystem::get().canvases().empty());
    // The application's error display went with it.
    reportStartupError("after the end");
    // With the display gone, reporting an error just stores the text. Clearing it next keeps it
    // from leaking into the test that follows.
    EXPECT_EQ(startupError(), "after the end");
    clearStartupError();
    platform::TemplateCache::Clear(); // kept by a running game on purpose; not for the next test
    platform::setLogSink(previous);
    EXPECT_TRUE(fs::exists(save.path() / kRecordFile));
}

// Assets the game cannot be played without, damaged or missing: the start stops with their name
// instead of reaching a menu that cannot open or a game that cannot show a ball.
TEST(StartupTest, ADamagedEssentialAssetStopsTheStartWithItsName)
{
    const fs::path fixtures = fs::path(MARBLE_TEST_FIXTURES) / "hardening" / "startup";
    struct Case
    {
        const char* relative;
        const char* replacement; // none: the file is missing
        const char* reason;
    };
    const Case cases[] = {
        {"GameMain/UI/UIForms/MenuForm.json", "broken_template.json", "parse error"},
        {"GameMain/UI/UIForms/GameForm.json", "broken_template.json", "parse error"},
        {"GameMain/UI/UIForms/GameVictoryForm.json", "broken_template.json", "parse error"},
        {"GameMain/Entities/Ball.json", "broken_template.json", "parse error"},
        {"GameMain/Entities/Shooter.json", nullptr, ""},
        {"GameMain/Scenes/Main.json", "scene_without_game.json", "the scene has no SceneRoot/InGameObject"},
        {"GameMain/DataTables/UIForm.txt", "uiform_comments_only.txt", "the table has no rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        // A null replacement becomes an empty path, which leaves the file out; otherwise the
        // fixture takes its place under the same name.
        AssetsWithout assets(c.relative, c.replacement ? fixtures / c.replacement : fs::path());
        AppHarnessOptions o;
        o.assetsDir = assets.path();
        AppHarness h(o);
        // EXPECT lets the remaining cases run after a failure. That is why a missing log line
        // needs the explicit continue further down, before it could serve as an index.
        EXPECT_TRUE(h.stepUntil([&] { return h.engine().quitRequested(); }, 300, "the run to stop"));
        int line = h.findLog("start-up error: ");
        EXPECT_GE(line, 0) << h.stateDump();
        if (line < 0)
            continue;
        const std::string& text = h.logLines()[static_cast<std::size_t>(line)];
        EXPECT_NE(text.find(std::string("Assets/") + c.relative), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_NE(h.currentProcedureName(), "ProcedureMenu");
    }
}

// A level refused by a rule (a negative percentage) keeps the installed game starting, and only
// that level from being played; assets named on the command line are the author's, and stop the
// start with the file and the rule.
TEST(StartupTest, ARefusedLevelStopsTheStartOnlyWhenTheAssetsAreNamed)
{
    const fs::path refused =
        fs::path(MARBLE_TEST_FIXTURES) / "hardening" / "levels" / "negative_probability.json";
    // Both rounds use this same folder with the refused level 3; assetsGiven alone makes the
    // difference between them.
    AssetsWithout assets("GameMain/InGameConfig/level3.json", refused);
    for (const bool named : {false, true}) {
        SCOPED_TRACE(named ? "--assets" : "installed");
        AppHarnessOptions o;
        o.assetsDir = assets.path();
        o.assetsGiven = named;
        AppHarness h(o);
        // For the installed game the refusal is kept in the catalogue with its reason. Level 3
        // reports the bad value, level 2 reports nothing and stays playable, and no start-up error
        // is logged.
        if (!named) {
            ASSERT_TRUE(h.bootToMenu()) << h.stateDump();
            EXPECT_EQ(h.countLog("start-up error: "), 0);
            EXPECT_NE(GameEntry::Level()->Catalog().WhyLevelRefused(3).find("'icePRs' holds -5"),
                      std::string::npos);
            EXPECT_TRUE(GameEntry::Level()->Catalog().WhyLevelRefused(2).empty());
            continue;
        }
        // With named assets the same refusal has to end the run, and the message must give both
        // the file and the broken rule, so that the author can find the value.
        ASSERT_TRUE(h.stepUntil([&] { return h.engine().quitRequested(); }, 300, "the run to stop"));
        const int line = h.findLog("start-up error: ");
        ASSERT_GE(line, 0) << h.stateDump();
        const std::string& text = h.logLines()[static_cast<std::size_t>(line)];
        EXPECT_NE(text.find("Assets/GameMain/InGameConfig/level3.json"), std::string::npos) << text;
        EXPECT_NE(text.find("'icePRs' holds -5, not a percentage"), std::string::npos) << text;
        EXPECT_NE(h.currentProcedureName(), "ProcedureMenu");
    }
}
