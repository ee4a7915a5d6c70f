// Replays: the file keeps everything exactly, a run plays back to the same digest, and a run that
// comes to another state is caught at the fixed step where it left the recording.
#include "app/ReplayFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

TEST(ReplayFileTest, WhatIsWrittenReadsBackExactly)
{
    TempFolder dir;
    ReplayFile r;
    // Above 2147483647, the largest signed 32-bit value, so a seed that passed through a signed
    // int on its way to the file or back would not compare equal.
    r.seed = 4000000000u;
    r.level = 12;
    r.width = 1080;
    r.height = 2400;
    r.lang = "ko-kr";
    r.startClock = 157921766.56601632;
    // The explicit length of 10 keeps the zero byte and the 0xff after it: seven characters of
    // JSON, the newline, then these two. Built from the bare literal, the string would end after
    // eight bytes.
    r.saveFiles["FenwoldUserData.dat"] = std::string("{\"a\":1}\n\0\xff", 10);
    r.saveFiles["Empty.dat"] = "";
    // A window's clock: uneven frames, a stall, then a long run of even ones.
    r.input.clock = {0.000640254, 0.016721107, 0.033398963, 0.486056186};
    // Each reading adds to the one before, so rounding errors build up in the last bits and the
    // folded form has to reproduce them. The four readings above and these 300 give the 304 frames
    // set below.
    for (int i = 0; i < 300; ++i)
        r.input.clock.push_back(r.input.clock.back() + 1.0 / 60.0);
    platform::PlatformEvent down;
    down.type = platform::PlatformEventType::PointerDown;
    down.pointerId = 1;
    down.position = {120.25f, 333.0f};
    down.isTouch = true;
    platform::PlatformEvent key;
    key.type = platform::PlatformEventType::KeyDown;
    key.key = platform::Key::Escape;
    r.input.events = {{3, down}, {250, key}};
    r.input.frames = 304;
    // The unsigned product wraps modulo 2^32, which spreads the digests over the whole range: i =
    // 0 gives 0, i = 1 gives 2654435761 and i = 2 gives 1013904226.
    for (std::uint32_t i = 0; i < 40; ++i)
        r.stepDigests.push_back(i * 2654435761u);
    r.finalDigest = "steps 40 score 10 state 14 balls 0 target 0/0/0 record 0000abcd";

    const std::string path = dir.str() + "/a.replay";
    // Both file functions return an error text, and an empty one means success.
    ASSERT_EQ(writeReplayFile(path, r), "");
    ReplayFile back;
    ASSERT_EQ(readReplayFile(path, back), "");
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.level, 12);
    EXPECT_EQ(back.width, 1080);
    EXPECT_EQ(back.lang, "ko-kr");
    EXPECT_EQ(back.startClock, r.startClock);
    EXPECT_EQ(back.saveFiles, r.saveFiles);
    EXPECT_EQ(back.input.clock, r.input.clock) << "every clock reading bit for bit";
    ASSERT_EQ(back.input.events.size(), 2u);
    EXPECT_EQ(back.input.events[0].frame, 3u);
    EXPECT_EQ(back.input.events[0].event.position.x, 120.25f);
    EXPECT_TRUE(back.input.events[0].event.isTouch);
    EXPECT_EQ(back.input.events[1].event.key, platform::Key::Escape);
    EXPECT_EQ(back.stepDigests, r.stepDigests);
    EXPECT_EQ(back.finalDigest, r.finalDigest);
    // Even at seven bytes a reading, 304 separate clock readings would take 2128 bytes, so the
    // limit holds only if the even run is folded.
    EXPECT_LT(fs::file_size(path), 2000u) << "even frames fold into one line";
}

TEST(ReplayFileTest, OtherVersionsAndDamageAreRefusedClearly)
{
    struct Case
    {
        const char* text;
        const char* message;
    } cases[] = {
        {"marble-replay 2\nfinal x\n", "format version 2; this game plays version 1 only"},
        {"something else\n", "not a replay of this game"},
        {"", "empty file"},
        {"marble-replay 1\nseed 7\n", "ends early"},
        {"marble-replay 1\nevent 3 Teleport 0 0 0 0 0 0 0 0 0 0 0\nfinal x\n", ":2: damaged line"},
        {"marble-replay 1\nfile ../escape QUJD\nfinal x\n", ":2: damaged line"},
        {"marble-replay 1\nsteps 0000000g\nfinal x\n", ":2: damaged line"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        dir.write("r.replay", c.text);
        ReplayFile r;
        const std::string error = readReplayFile(dir.str() + "/r.replay", r);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    }
}

namespace {

// Resolved through the running test's own executable, so the result does not depend on the
// directory the tests were started from. It relies on Linux's /proc.
fs::path gameBinary()
{
    return fs::read_symlink("/proc/self/exe").parent_path() / "marble-isles";
}

// The shell changes into the temporary folder first, so relative names in args, such as
// win.replay, and the log land there. HOME and XDG_DATA_HOME point to it too, which keeps the run
// away from the user's own data.
int runGame(const std::string& args, const TempFolder& dir, const char* logName, const std::string& env = "")
{
    const std::string command = "cd " + dir.str() +
                                " && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy HOME=" + dir.str() +
                                " XDG_DATA_HOME=" + dir.str() + " " + env + " " + gameBinary().string() +
                                " --headless --no-audio " + args + " > " + logName + " 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not an exit code. The code can be read only after a
    // normal exit; otherwise -1 is returned, which matches neither the 0 nor the 4 the tests
    // expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(ReplayRunTest, ABotRunPlaysBackToTheSameDigestAndATamperedOneNamesItsStep)
{
    if (!fs::exists(gameBinary()))
        GTEST_SKIP() << "needs the game binary beside the tests";
    TempFolder dir;
    fs::create_directories(dir.path() / "save");
    ASSERT_EQ(runGame("--autoplay --level 1 --seed 7 --save-dir save --record win.replay", dir, "record.log",
                      "MARBLE_AUTOPLAY_LEVELS=1"),
              0)
        << dir.read("record.log");
    ASSERT_NE(dir.read("record.log").find("level 1: victory"), std::string::npos) << dir.read("record.log");

    EXPECT_EQ(runGame("--replay win.replay", dir, "replay.log"), 0) << dir.read("replay.log");
    EXPECT_NE(dir.read("replay.log").find("replay: same digest after"), std::string::npos);

    // Change the digest noted after fixed step 100 (line "steps" 7, the fourth of sixteen).
    std::string text = dir.read("win.replay");
    std::smatch m;
    std::string::const_iterator from = text.begin();
    // Every search starts behind the previous match, so after seven rounds from points at the
    // first digest of the seventh line. Six full lines hold 96 digests, which makes the fourth one
    // here number 100.
    for (int line = 0; line < 7; ++line) {
        ASSERT_TRUE(std::regex_search(from, text.cend(), m, std::regex("\nsteps ")));
        from = m[0].second;
    }
    // A digest is eight hex digits and a space, so 3 * 9 = 27 characters skip the first three.
    const std::size_t at = static_cast<std::size_t>(from - text.cbegin()) + 3 * 9;
    // The new character is still a hex digit. The file therefore reads without a damaged line, and
    // the difference shows up during play, as exit code 4.
    text[at] = text[at] == '0' ? '1' : '0';
    dir.write("tampered.replay", text);
    EXPECT_EQ(runGame("--replay tampered.replay", dir, "tampered.log"), 4) << dir.read("tampered.log");
    EXPECT_NE(dir.read("tampered.log").find("replay: diverged at fixed step 100 "), std::string::npos)
        << dir.read("tampered.log");
}

TEST(ReplayRunTest, TheStoredReplaysPlayBackToTheirDigests)
{
    if (!fs::exists(gameBinary()))
        GTEST_SKIP() << "needs the game binary beside the tests";
    const fs::path stored = fs::path(MARBLE_TEST_FIXTURES) / "replays";
    int played = 0;
    for (const auto& entry : fs::directory_iterator(stored)) {
        if (entry.path().extension() != ".replay")
            continue;
        TempFolder dir;
        ++played;
        EXPECT_EQ(runGame("--replay " + entry.path().string(), dir, "replay.log"), 0)
            << entry.path().filename() << " no longer plays as recorded (a change of the rules? then record it "
            << "again with tools/record_replays.sh and say why):\n"
            << dir.read("replay.log");
    }
    // An empty fixture folder would pass the loop without playing anything. The counter rises
    // before the run, so a replay that fails is still counted.
    EXPECT_GE(played, 3);
}
