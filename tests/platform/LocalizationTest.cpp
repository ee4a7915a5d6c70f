/*
 * Checks how dictionaries and configs are parsed, how text is formatted, and how languages are
 * matched to locale codes and variants. The parser tests hand text straight to a component. The
 * load tests write files into a scratch folder, ask a component to read them, pump the framework
 * loop, and then look at the events collected by the fixture. They also check that a failed read
 * leaves the earlier entries as they were.
 */
#include "FrameworkTestSupport.h"

#include "platform/engine/Scene.h"
#include "platform/framework/ConfigComponent.h"
#include "platform/framework/EventComponent.h"
#include "platform/framework/FrameworkEvents.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/framework/ResourceComponent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace platform;
using frameworktest::pump;

namespace {

// Common.Level exists in both languages but the other keys only in English, which lets a test tell
// an overridden string from one that was kept.
const char* kDictionaries = R"(<?xml version="1.0" encoding="UTF-8"?>
<Dictionaries>
  <Dictionary Language="English">
    <String Key="Common.Level" Value="Level" />
    <String Key="Common.Second" Value="s" />
    <String Key="Common.Pair" Value="{1} then {0}, {{braces}}" />
    <String Key="Common.Quote" Value="&quot;Go&quot; &amp; win" />
  </Dictionary>
  <Dictionary Language="ChineseSimplified">
    <String Key="Common.Level" Value="关卡" />
  </Dictionary>
</Dictionaries>)";

// The scene and the scratch folder are new for each test. SetUp points the resources at the folder
// before any read, so the asset path Assets/GameMain/x is found at GameMain/x inside it.
struct LoadFixture : ::testing::Test
{
    frameworktest::TempFolder assets;
    Scene scene;
    ResourceComponent* resources = nullptr;
    EventComponent* events = nullptr;
    std::vector<std::string> heard;

    void SetUp() override
    {
        auto& go = scene.create("Framework");
        resources = &go.addComponent<ResourceComponent>();
        resources->SetAssetsRoot(assets.str());
        events = &go.addComponent<EventComponent>();
    }
    // Runs before the fixture's members are destroyed, so the loop is cleared while the scene and
    // its components still exist.
    void TearDown() override { FrameworkLoop::Clear(); }
    // E has to be the type that belongs to E::EventId, because the handler casts without a check.
    // The tag is kept as a pointer, so pass a string literal.
    template <class E> void listen(const char* tag)
    {
        events->Subscribe(E::EventId,
                          EventHandler::make(this, E::EventId, [this, tag](void*, GameEventArgs& e) {
                              auto& ev = static_cast<E&>(e);
                              std::string s = tag;
                              // Only event types that have an ErrorMessage member compile this
                              // branch, so one handler serves both success and failure events.
                              if constexpr (requires { ev.ErrorMessage; })
                                  s += " " + ev.ErrorMessage;
                              // The suffix shows that the user data given to ReadData came back
                              // unchanged in the event.
                              heard.push_back(s + (ev.UserData == this ? " (mine)" : ""));
                          }));
    }
};

} // namespace

TEST(LocalizationTest, ParsesTheCurrentLanguageAndFormats)
{
    Scene scene;
    auto& loc = scene.create("Localization").addComponent<LocalizationComponent>();
    loc.SetLanguage(Language::English);
    ASSERT_TRUE(loc.ParseData(kDictionaries));
    // Counts the four English strings; the Chinese one is not taken.
    EXPECT_EQ(loc.DictionaryCount(), 4);
    EXPECT_EQ(loc.GetString("Common.Level"), "Level");
    // The placeholders pick arguments by index, so {1} gives "two" and {0} gives 1, while doubled
    // braces become single ones.
    EXPECT_EQ(loc.GetString("Common.Pair", 1, "two"), "two then 1, {braces}");
    EXPECT_EQ(loc.GetString("Common.Quote"), "\"Go\" & win");
    EXPECT_EQ(loc.GetString("Common.Missing"), "<NoKey>Common.Missing");
    EXPECT_EQ(loc.GetString("None"), "<NoKey>None");

    // A later dictionary overrides an earlier one; the other language's strings are not taken.
    loc.SetLanguage(Language::ChineseSimplified);
    ASSERT_TRUE(loc.ParseData(kDictionaries));
    EXPECT_EQ(loc.GetString("Common.Level"), "关卡");
    // Parsing adds to what is there: this English string survives because the Chinese dictionary
    // has no such key.
    EXPECT_EQ(loc.GetString("Common.Second"), "s");

    std::string error;
    EXPECT_FALSE(loc.ParseData("<Dictionaries><Dictionary", &error));
    EXPECT_FALSE(error.empty());
    // Well-formed XML is not enough; the root element has to be the expected one.
    EXPECT_FALSE(loc.ParseData("<Strings/>", &error));
}

TEST(LocalizationTest, FormatCases)
{
    struct Case
    {
        std::string expected, actual;
    };
    // Besides plain values, the rows cover padding to two digits (7 gives 07), fixed decimals (1.5
    // gives 1.50), and text that is left as written: an index without an argument and a brace that
    // is never closed.
    const std::vector<Case> cases = {
        {"Level 12", Format("{0} {1}", "Level", 12)},
        {"x3", Format("x{0}", 3)},
        {"59s", Format("{0}{1}", 59, "s")},
        {"0.3 2 True", Format("{0} {1} {2}", 0.3f, 2.0, true)},
        {"07:05", Format("{0:D2}:{1:D2}", 7, 5)},
        {"1.50", Format("{0:F2}", 1.5f)},
        {"{2} stays", Format("{2} stays", 1)},
        {"{open", Format("{open", 1)},
        {"a}b{c", Format("a}}b{{c")},
    };
    for (auto& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(LocalizationTest, LanguageNamesLocalesAndVariants)
{
    EXPECT_EQ(LanguageFromName("French"), Language::French);
    EXPECT_EQ(LanguageFromName("Klingon"), Language::Unspecified);
    EXPECT_STREQ(LanguageName(Language::ChineseTraditional), "ChineseTraditional");
    // Chinese needs more than the language part: the region decides for zh-TW, but a script wins
    // over it, so zh-Hant-CN is Traditional. Both - and _ separate the parts, and a suffix such as
    // .UTF-8 is ignored.
    const std::vector<std::pair<const char*, Language>> locales = {
        {"en", Language::English},
        {"en_US.UTF-8", Language::English},
        {"zh-CN", Language::ChineseSimplified},
        {"zh-Hans", Language::ChineseSimplified},
        {"zh-TW", Language::ChineseTraditional},
        {"zh_HK", Language::ChineseTraditional},
        {"zh-Hant-CN", Language::ChineseTraditional},
        {"ko-KR", Language::Korean},
        {"fr", Language::French},
        {"pt-BR", Language::PortugueseBrazil},
        {"", Language::Unspecified},
        {"C", Language::Unspecified},
    };
    for (auto& [code, lang] : locales)
        EXPECT_EQ(LanguageFromLocale(code), lang) << code;
    EXPECT_STREQ(LanguageVariant(Language::English), "en-us");
    EXPECT_STREQ(LanguageVariant(Language::ChineseSimplified), "zh-cn");
    EXPECT_STREQ(LanguageVariant(Language::ChineseTraditional), "zh-tw");
    EXPECT_STREQ(LanguageVariant(Language::Korean), "ko-kr");
    EXPECT_STREQ(LanguageVariant(Language::French), "");
    // The case of the letters does not matter here. French has an empty variant, so fr-fr matches
    // no language.
    EXPECT_EQ(LanguageFromVariant("ko-KR"), Language::Korean);
    EXPECT_EQ(LanguageFromVariant("fr-fr"), Language::Unspecified);
}

TEST_F(LoadFixture, DictionaryLoadsReportThroughTheBus)
{
    auto& loc = scene.create("Localization").addComponent<LocalizationComponent>();
    assets.write("GameMain/Localization/English/Dictionaries/Default.xml", kDictionaries);
    assets.write("GameMain/Localization/English/Dictionaries/Broken.xml", "<Dictionaries>");
    listen<LoadDictionarySuccessEventArgs>("ok");
    listen<LoadDictionaryFailureEventArgs>("fail");
    loc.ReadData("Assets/GameMain/Localization/English/Dictionaries/Default.xml", this);
    loc.ReadData("Assets/GameMain/Localization/English/Dictionaries/Broken.xml", 0, this);
    // This file is never written, so the read fails because the asset is absent and not because of
    // its content.
    loc.ReadData("Assets/GameMain/Localization/English/Dictionaries/Absent.xml", 0, this);
    // The results arrive as events while the loop is pumped, so the list is checked only after
    // these passes.
    pump(3);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], "ok (mine)");
    // Finding the tag at position 0 means the text starts with it; the message after it is left
    // open.
    EXPECT_EQ(heard[1].rfind("fail", 0), 0u);
    EXPECT_NE(heard[2].find("NotExist"), std::string::npos) << heard[2];
    EXPECT_EQ(loc.GetString("Common.Level"), "Level");
}

TEST_F(LoadFixture, ConfigParsesBothLineFormsAndReports)
{
    auto& config = scene.create("Config").addComponent<ConfigComponent>();
    // The long form starts with a tab and carries a remark before the value; the short form is a
    // name and a value. Lines starting with # and empty lines are skipped, and both line endings
    // are accepted.
    assets.write("GameMain/Configs/DefaultConfig.txt", "#\tdefault config\r\n"
                                                       "#\tname\tremark\tvalue\r\n"
                                                       "\tGame.Id\tthe id\t7\r\n"
                                                       "Scene.Menu\t1\n"
                                                       "\n"
                                                       "Game.Speed\t1.5\n"
                                                       "Game.Sound\tfalse\n");
    // The repeated name on the second line makes the whole text fail.
    assets.write("GameMain/Configs/Broken.txt", "Game.Id\t1\nGame.Id\t2\n");
    listen<LoadConfigSuccessEventArgs>("ok");
    listen<LoadConfigFailureEventArgs>("fail");
    config.ReadData("Assets/GameMain/Configs/DefaultConfig.txt", this);
    config.ReadData("Assets/GameMain/Configs/Broken.txt", this);
    pump(3);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0], "ok (mine)");
    EXPECT_NE(heard[1].find("line 2"), std::string::npos) << heard[1];
    // The four names come from the first file. Game.Id also stays 7, so the valid first line of
    // the broken file was not applied either.
    EXPECT_EQ(config.Count(), 4) << "a failed text adds nothing";
    EXPECT_EQ(config.GetInt("Game.Id"), 7);
    EXPECT_EQ(config.GetInt("Scene.Menu"), 1);
    EXPECT_FLOAT_EQ(config.GetFloat("Game.Speed"), 1.5f);
    // The fallback is true, so a false result can only come from the stored text.
    EXPECT_FALSE(config.GetBool("Game.Sound", true));
    EXPECT_TRUE(config.GetBool("Scene.Menu"));
    EXPECT_EQ(config.GetInt("Game.Speed", -1), -1) << "not an int";
    EXPECT_EQ(config.GetString("Absent", "d"), "d");
    std::string error;
    EXPECT_FALSE(config.ParseData("NameWithoutValue\n", &error));
    EXPECT_NE(error.find("line 1"), std::string::npos);
}

// Every text of the game is UTF-8: a dictionary that is not is refused (a start-up error), and a
// string whose character reference decodes to no UTF-8 is skipped.
TEST(LocalizationTest, TextThatIsNotUtf8IsRefusedOrSkipped)
{
    auto read = [](const char* file) {
        std::ifstream in(std::string(MARBLE_TEST_FIXTURES) + "/hardening/dictionaries/" + file,
                         std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    Scene scene;
    auto& loc = scene.create("Localization").addComponent<LocalizationComponent>();
    loc.SetLanguage(Language::English);
    std::string error;
    // The whole text is refused before any string is added, so the count below stays at 0.
    EXPECT_FALSE(loc.ParseData(read("not_utf8.xml"), &error));
    EXPECT_NE(error.find("not valid UTF-8"), std::string::npos) << error;
    EXPECT_EQ(loc.DictionaryCount(), 0);

    // Captures from here on, so the message looked for below comes from the second parse and not
    // from the refused one.
    frameworktest::LogCapture log;
    EXPECT_TRUE(loc.ParseData(read("lone_surrogate.xml"), &error)) << error;
    // Only the string with the bad reference is missing; its neighbour is still read and
    // formatted.
    EXPECT_FALSE(loc.HasRawString("Common.Play"));
    EXPECT_EQ(loc.GetString("Common.Level", 3), "Level 3");
    EXPECT_TRUE(log.contains("not valid UTF-8"));
}
