#pragma once
// Reads a save folder after a run and says whether its files agree with one another: the player
// record, the purchase ledger, the sandbox store's unfinished transactions and the analytics lines.
// Used by tools/save_check and by the long-run test.
#include <string>
#include <vector>

struct SaveFolderReport
{
    std::vector<std::string> Problems; // empty: consistent
    int LedgerEntries = 0;
    int UnfinishedTransactions = 0;
    int AnalyticsLines = 0;
    int LevelsReported = 0;
    int Coins = 0;
    int PassedMaxId = 0;
};

// `assetsDir` holds GameMain/ (the "Pay" table is read from it).
SaveFolderReport CheckSaveFolder(const std::string& saveDir, const std::string& assetsDir);
