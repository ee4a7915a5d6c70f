/*
 * Checks how an argument list turns into a CommandLineOptions: the defaults, every accepted form
 * of a flag, and the ways a parse can end early. The tests hand a list to parse() and look at the
 * result, whose exitCode is set only when the program should stop at once: 0 for the help, 2 for
 * an error. In both cases message holds the text to show, so tests of good input assert that
 * exitCode is empty first and print the message if it is not. The last test goes through the
 * overload that takes a count and an array, which must agree with the list.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Any file that is no folder: every save into it would fail.
const std::string kFileFixture = std::string(MARBLE_TEST_FIXTURES) + "/hardening/template_far_scale.json";

// Taking a vector lets each test write its arguments as a braced list, without the program's name,
// which only the count and array overload expects.
CommandLineOptions parse(std::vector<std::string> args)
{
    return parseCommandLine(args);
}

} // namespace

TEST(CommandLineTest, DefaultsWithoutArguments)
{
    // The zeros for frames and level stand for "not given": both flags refuse 0 as a value, as the
    // table of bad values below shows, so no command line can produce them by hand.
    CommandLineOptions o = parse({});
    EXPECT_FALSE(o.exitCode);
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.frames, 0u);
    EXPECT_EQ(o.seed, 0u);
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_EQ(o.assetsDir, MARBLE_SOURCE_ASSETS);
    EXPECT_FALSE(o.assetsGiven);
    EXPECT_TRUE(o.lang.empty());
    EXPECT_EQ(o.level, 0);
}

TEST(CommandLineTest, EveryFlagIsRead)
{
    // The folder given to --assets has to exist, or the parse ends with an error; the temp
    // directory is one that does on every machine.
    std::string assets = std::filesystem::temp_directory_path().string();
    // Both spellings are mixed on purpose: a value may follow as its own argument ("--frames",
    // "120") or after an equals sign ("--seed=42").
    CommandLineOptions o = parse({"--headless", "--frames", "120",        "--seed=42",    "--save-dir",
                                  "/tmp/save",  "--assets", assets,       "--screenshot", "/tmp/a.png",
                                  "--size",     "720x1280", "--lang",     "zh-tw",        "--no-audio",
                                  "--level",    "7",        "--autoplay", "--software",   "--fullscreen"});
    ASSERT_FALSE(o.exitCode) << o.message;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120u);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.saveDir, "/tmp/save");
    EXPECT_EQ(o.assetsDir, assets);
    EXPECT_TRUE(o.assetsGiven);
    EXPECT_EQ(o.screenshot, "/tmp/a.png");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_EQ(o.lang, "zh-tw");
    EXPECT_TRUE(o.noAudio);
    EXPECT_EQ(o.level, 7);
    EXPECT_TRUE(o.autoplay);
    EXPECT_TRUE(o.software);
    EXPECT_TRUE(o.fullscreen);
}

TEST(CommandLineTest, BoostersAreReadInOrderOnceEach)
{
    // Case, hyphens and underscores do not matter in a booster's name, so "LandMine" and
    // "landmine" are the same one. Four names go in and three come out: the repeat is dropped and
    // the first keeps its place. --level is there because --boosters is refused without it.
    CommandLineOptions o = parse({"--level", "4", "--boosters=LandMine,time-bomb,energy_dash,landmine"});
    ASSERT_FALSE(o.exitCode) << o.message;
    EXPECT_EQ(o.boosters,
              (std::vector<SkillType>{SkillType::LandMine, SkillType::TimeBomb, SkillType::EnergyDash}));
}

TEST(CommandLineTest, ServiceModesAreRead)
{
    CommandLineOptions o = parse({"--iap=decline", "--ads", "skip"});
    ASSERT_FALSE(o.exitCode) << o.message;
    EXPECT_EQ(o.iap, "decline");
    EXPECT_EQ(o.ads, "skip");
    EXPECT_EQ(parse({}).iap, ""); // by the backend: ask in a window, approve headless
}

TEST(CommandLineTest, HelpListsEveryFlagAndExitsZero)
{
    // Good flags before --help do not keep it from ending the parse.
    CommandLineOptions o = parse({"--frames", "3", "--help"});
    ASSERT_TRUE(o.exitCode);
    EXPECT_EQ(*o.exitCode, 0);
    for (const char* flag : {"--headless", "--frames", "--seed", "--save-dir", "--assets", "--screenshot",
                             "--size", "--lang", "--no-audio", "--level", "--boosters", "--autoplay",
                             "--software", "--gpu", "--fullscreen", "--iap", "--ads", "--help"})
        EXPECT_NE(o.message.find(flag), std::string::npos) << flag;
}

TEST(CommandLineTest, BadFlagsAndValuesExitTwoWithErrorAndUsage)
{
    // One bad command line and a piece of text its error must contain, usually the flag at fault,
    // so that a message about the wrong thing fails the test.
    struct Case
    {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Some rows look alike but try different rules. 4294967296 is 2^32, one more than 32 unsigned
    // bits hold; "0x960" is a width of 0 and not a hex number; "timebomb," ends in an empty name;
    // "EN-US" shows that languages, unlike boosters, are matched by case. In the --ads row the
    // first value is good and the second is still checked.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"extra"}, "extra"},
        {{"--frames"}, "--frames"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "-5"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--frames", "99999999999999999999999"}, "--frames"},
        {{"--seed", "abc"}, "--seed"},
        {{"--seed", "4294967296"}, "--seed"},
        {{"--size", "540"}, "--size"},
        {{"--size", "0x960"}, "--size"},
        {{"--size", "540x"}, "--size"},
        {{"--lang", "fr-fr"}, "--lang"},
        {{"--lang", "EN-US"}, "--lang"},
        {{"--level", "0"}, "--level"},
        {{"--level", "3", "--boosters", "timebomb,hammer"}, "hammer"},
        {{"--level", "3", "--boosters", "timebomb,"}, "--boosters"},
        {{"--boosters", "landmine"}, "--boosters needs --level"},
        {{"--headless=yes"}, "--headless"},
        {{"--iap=buy"}, "--iap needs one of ask, approve"},
        {{"--ads=complete", "--ads", "never"}, "--ads needs one of ask, complete"},
        {{"--iap"}, "--iap"},
        {{"--software", "--gpu"}, "--software and --gpu"},
        {{"--save-dir", ""}, "--save-dir"},
        {{"--assets", "/no/such/folder/anywhere"}, "/no/such/folder"},
        {{"--save-dir", kFileFixture}, "--save-dir: '"},
        {{"--save-dir", kFileFixture + "/below"}, "is a file"},
    };
    for (const Case& c : cases) {
        CommandLineOptions o = parse(c.args);
        // Every row needs at least one argument, since args[0] labels the failures.
        ASSERT_TRUE(o.exitCode) << c.args[0];
        EXPECT_EQ(*o.exitCode, 2) << c.args[0];
        EXPECT_NE(o.message.find(c.mentions), std::string::npos) << o.message;
        EXPECT_NE(o.message.find("usage:"), std::string::npos);
    }
}

// The program's own argument vector (its name first) reads as the list does: the help, an error,
// and flags after one that ends the parse are never read.
TEST(CommandLineTest, TheArgumentVectorReadsAsTheList)
{
    // If the parse went on after --help, "oops" would be a bad frame count and the exit code would
    // be 2 instead of 0.
    const char* help[] = {"marble-isles", "--help", "--frames", "oops"};
    CommandLineOptions o = parseCommandLine(4, help);
    ASSERT_TRUE(o.exitCode);
    EXPECT_EQ(*o.exitCode, 0);
    EXPECT_EQ(o.message, commandLineUsage());
    // "9x9" is well formed but refused as a size. The error has to win over the --help behind it,
    // so the code stays 2.
    const char* bad[] = {"marble-isles", "--size", "9x9", "--help"};
    o = parseCommandLine(4, bad);
    ASSERT_TRUE(o.exitCode);
    EXPECT_EQ(*o.exitCode, 2);
    EXPECT_NE(o.message.find("--size"), std::string::npos);
    const char* none[] = {"marble-isles"};
    EXPECT_FALSE(parseCommandLine(1, none).exitCode);
}
