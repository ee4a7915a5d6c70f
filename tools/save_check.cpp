// Checks that a save folder's files agree with one another after a run (the player record, the
// purchase ledger, the sandbox store and the analytics lines).
//   save_check SAVE_DIR [ASSETS_DIR]
// Prints a summary and every problem; exits 1 when there is one.
#include "app/SaveFolderCheck.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: save_check SAVE_DIR [ASSETS_DIR]\n");
        return 2;
    }
    const SaveFolderReport r = CheckSaveFolder(argv[1], argc > 2 ? argv[2] : MARBLE_SOURCE_ASSETS);
    std::printf("highest unlocked level %d, coins %d, ledger %d, unfinished %d, analytics lines %d, levels "
                "reported %d\n",
                r.PassedMaxId, r.Coins, r.LedgerEntries, r.UnfinishedTransactions, r.AnalyticsLines,
                r.LevelsReported);
    for (const auto& p : r.Problems)
        std::printf("problem: %s\n", p.c_str());
    std::printf("%s\n", r.Problems.empty() ? "consistent" : "NOT consistent");
    return r.Problems.empty() ? 0 : 1;
}
