// The difficulty report reads the bot's lines: it must keep understanding them as the bot changes.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(DifficultyReportTest, ReportsTheBotsRunsAsCsvPageAndSummary)
{
    // The game is looked for in the folder of the running test binary, so the working directory
    // does not matter.
    const fs::path game = fs::read_symlink("/proc/self/exe").parent_path() / "marble-isles";
    if (!fs::exists(game) || std::system("python3 --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs the game binary beside the tests and python3";
    TempFolder out;
    // The tool's output and errors go to a file in the temp folder, so that a failing run can show
    // them in the assertion's message.
    const std::string command = std::string(MARBLE_TOOLS_DIR) + "/difficulty_report --levels 1-2 --seeds 7 " +
                                "--bots stock,player --jobs 2 --binary " + game.string() + " --out " +
                                out.str() + " > " + out.str() + "/stdout.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << out.read("stdout.txt");

    const std::string csv = out.read("runs.csv");
    // rfind from position 0 tests that the text starts with the header.
    EXPECT_EQ(csv.rfind("level,seed,bot,victory,score,stars,shots,time,margin,status", 0), 0u) << csv;
    // Read by that header: level 1, seed 7, the stock bot, victory 1.
    EXPECT_NE(csv.find("1,7,stock,1,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("2,7,player,1,"), std::string::npos) << csv;
    EXPECT_EQ(csv.find("no result"), std::string::npos) << csv;
    // The row for levels 1-2 has one win rate for each of the two bots.
    EXPECT_NE(out.read("summary.md").find("| 1-2 | 100% | 100% |"), std::string::npos)
        << out.read("summary.md");
    EXPECT_NE(out.read("index.html").find("<svg"), std::string::npos);
}
