/*
 * Cross-checks the files of one save folder and gathers each disagreement as a line of text
 * instead of stopping at the first. CheckSaveFolder runs in a fixed order because later steps lean
 * on earlier ones: the shop rows by id, the player record, the ledger with its grants per row,
 * then the purchase records held against both. The highest level from the player record finally
 * bounds the levels named in the analytics lines. The folder is opened for reading only.
 */
#include "app/SaveFolderCheck.h"

#include "levels/DRPay.h"
#include "levels/DataTableExtension.h"
#include "meta/InAppPurchaseComponent.h"
#include "meta/PurchaseLedger.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/services/LocalAnalyticsService.h"
#include "platform/services/SandboxPurchaseService.h"
#include "shell/DefaultLocalDataHelper.h"
#include "shell/SharedTypes.h"
#include "shell/UserData.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// False means the file could not be opened. An empty file counts as read and gives an empty
// string.
bool readFile(const fs::path& p, std::string& out)
{
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// The entry name becomes a file name, so "UserData" is looked up as "FenwoldUserData.dat". A file
// that does not open sets `error` to "missing" and leaves `value` as it was; otherwise the outcome
// is the decoder's.
bool readEntry(const fs::path& folder, const std::string& name, std::string& value, std::string& error)
{
    std::string bytes;
    if (!readFile(folder / ("Fenwold" + name + ".dat"), bytes)) {
        error = "missing";
        return false;
    }
    return DefaultLocalDataHelper::DecodeFile(bytes, value, error);
}
} // namespace

SaveFolderReport CheckSaveFolder(const std::string& saveDir, const std::string& assetsDir)
{
    SaveFolderReport r;
    auto problem = [&](const std::string& p) { r.Problems.push_back(p); };
    const fs::path folder(saveDir);

    // The shop's rows.
    platform::DataTableComponent tables;
    std::string payText, error;
    // Stays empty when the table cannot be read, in which case each ledger entry and purchase
    // record below is reported as well.
    std::map<int, const DRPay*> pay;
    if (!readFile(fs::path(assetsDir) / "GameMain/DataTables/Pay.txt", payText) ||
        DataTableExtension::ParseDataTable(tables, "Pay", payText, &error) == nullptr)
        problem("the Pay table cannot be read from " + assetsDir + " " + error);
    else
        for (const DRPay* row : tables.GetDataTable<DRPay>()->GetAllDataRows())
            pay[row->Id()] = row;

    // The player record.
    UserData user;
    std::string text;
    // When this fails, `user` keeps its defaults and the checks below run against those.
    if (!readEntry(folder, "UserData", text, error)) {
        problem("UserData: " + error);
    } else {
        std::vector<std::string> problems;
        if (!FromLocalDataText(text, user, &problems))
            problem("UserData: not a JSON object");
        for (const auto& p : problems)
            problem("UserData: " + p);
    }
    r.PassedMaxId = user.PassedMaxId;
    for (const ItemData& item : user.SkillDatas) {
        if (item.Data < 0)
            problem("UserData: item " + std::to_string(item.Id) + " is negative");
        // Should the id occur twice, the later entry decides the number in the report.
        if (item.Id == static_cast<int>(ItemType::GoldCoins))
            r.Coins = static_cast<int>(item.Data);
        if (item.Id == static_cast<int>(ItemType::Life) && item.Data > 5)
            problem("UserData: more than 5 lives");
    }

    // The ledger: each transaction once, each naming a row that sells its product.
    std::vector<PurchaseLedgerEntry> ledger;
    // A missing ledger is no problem by itself. The list then stays empty, and a purchase record
    // that counts anything is caught further down.
    if (readEntry(folder, PurchaseLedger::LocalDataName, text, error)) {
        if (!text.empty() && !PurchaseLedger::FromText(text, ledger))
            problem("PurchaseLedger: cannot be read");
    }
    r.LedgerEntries = static_cast<int>(ledger.size());
    std::set<std::string> granted;
    std::map<int, int> grantsPerRow;
    for (const auto& e : ledger) {
        // insert() gives false in `second` when the id is already in the set. The repeated entry
        // still adds to the count of its row.
        if (!granted.insert(e.TransactionId).second)
            problem("PurchaseLedger: transaction " + e.TransactionId + " granted twice");
        ++grantsPerRow[e.PayId];
        // The ledger keeps a product id and the table a Sku_Id, so the latter goes through
        // ProductIdOf before the two are compared.
        auto row = pay.find(e.PayId);
        if (row == pay.end())
            problem("PurchaseLedger: transaction " + e.TransactionId + " names no shop entry (" +
                    std::to_string(e.PayId) + ")");
        else if (InAppPurchaseComponent::ProductIdOf(row->second->Sku_Id()) != e.ProductId)
            problem("PurchaseLedger: transaction " + e.TransactionId + " of " + e.ProductId +
                    " granted entry " + std::to_string(e.PayId) + ", which sells something else");
    }

    // Limited records count no more purchases than were granted.
    for (const PurchaseData& p : user.PurchaseDatas) {
        // A limit of 0 marks a row without one, which should have no record. The end() test comes
        // first so that a missing row is never dereferenced.
        auto row = pay.find(p.Id);
        if (row == pay.end() || row->second->Limit() == 0)
            problem("UserData: a purchase record for entry " + std::to_string(p.Id) +
                    ", which is not limited");
        if (p.Num < 1)
            problem("UserData: the purchase record of entry " + std::to_string(p.Id) + " counts " +
                    std::to_string(p.Num));
        // The lookup creates a 0 for a row the ledger never granted, so a record counting 1 is
        // reported as 1 against 0. More grants than the record counts are accepted.
        if (p.Num > grantsPerRow[p.Id])
            problem("UserData: entry " + std::to_string(p.Id) + " counts " + std::to_string(p.Num) +
                    " purchases, the ledger grants " + std::to_string(grantsPerRow[p.Id]));
    }

    // The sandbox store: unfinished transactions once each.
    std::ifstream store(folder / platform::SandboxPurchaseService::FileName);
    // A store file that is not there gives no lines, hence no problems and a count of 0.
    std::set<std::string> unfinished;
    for (std::string line; std::getline(store, line);) {
        // The transaction id is what stands before the first tab. An empty line has no tab and is
        // reported too.
        const auto tab = line.find('\t');
        if (tab == std::string::npos) {
            problem("sandbox store: a line without a product: '" + line + "'");
            continue;
        }
        if (!unfinished.insert(line.substr(0, tab)).second)
            problem("sandbox store: transaction " + line.substr(0, tab) + " kept twice");
    }
    r.UnfinishedTransactions = static_cast<int>(unfinished.size());

    // Analytics: well-formed lines of one user; each level reported once, and only a passed one.
    std::string userId;
    {
        std::ifstream in(folder / platform::LocalAnalyticsService::UserIdFileName);
        std::getline(in, userId);
    }
    std::ifstream analytics(folder / platform::LocalAnalyticsService::FileName);
    std::set<std::int64_t> levels;
    int n = 0;
    for (std::string line; std::getline(analytics, line);) {
        // Counted before any check, so the numbers in the messages start at 1 and malformed lines
        // are part of the total.
        ++n;
        const auto where = "analytics line " + std::to_string(n) + ": ";
        // With exceptions off, broken JSON comes back as a discarded value. That is no object, so
        // the next test reports it.
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object() || !j.contains("event") || !j.contains("parameters") || !j.contains("time")) {
            problem(where + "not an event");
            continue;
        }
        if (j.value("userId", std::string()) != userId)
            problem(where + "another user id");
        // Other events are checked for their shape and user id alone.
        if (j["event"] != "levelComplete")
            continue;
        const auto& params = j["parameters"];
        if (!params.contains("Level") || !params["Level"].is_number_integer()) {
            problem(where + "levelComplete without a Level");
            continue;
        }
        const std::int64_t level = params["Level"].get<std::int64_t>();
        if (!levels.insert(level).second)
            problem(where + "level " + std::to_string(level) + " reported again");
        // With PassedMaxId 12, levels 1 to 12 are accepted while 0 and 13 are reported.
        if (level < 1 || level > user.PassedMaxId)
            problem(where + "level " + std::to_string(level) + " was never passed (highest unlocked " +
                    std::to_string(user.PassedMaxId) + ")");
    }
    r.AnalyticsLines = n;
    r.LevelsReported = static_cast<int>(levels.size());
    return r;
}
