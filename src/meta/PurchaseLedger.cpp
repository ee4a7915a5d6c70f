/*
 * Keeps the granted transactions in memory and mirrors them as JSON text in one local data entry.
 * Load fills the list through FromText, Has searches it, and Add extends it and writes the whole
 * list back through ToText. Load has to come before Add, or the entry would be rewritten without
 * the earlier transactions.
 */
#include "meta/PurchaseLedger.h"

#include "platform/engine/Log.h"
#include "shell/LocalDataComponent.h"

#include <nlohmann/json.hpp>

#include <algorithm>

bool PurchaseLedger::Load(LocalDataComponent& localData)
{
    _entries.clear();
    localData.LoadLocaldata(LocalDataName, "");
    const std::string text = localData.GetString(LocalDataName);
    if (text.empty())
        return true;
    if (!FromText(text, _entries)) {
        // Set aside, never overwritten: it is the only proof of what was granted.
        platform::logLine("PurchaseLedger: the entry cannot be read; it is set aside");
        localData.SetAside(LocalDataName, "unreadable purchase ledger");
        _entries.clear();
        return false;
    }
    return true;
}

bool PurchaseLedger::Has(const std::string& transactionId) const
{
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const PurchaseLedgerEntry& e) { return e.TransactionId == transactionId; });
}

// Does not look for an id that is already listed; a caller that must not note one twice asks Has
// first.
void PurchaseLedger::Add(LocalDataComponent& localData, PurchaseLedgerEntry entry)
{
    _entries.push_back(std::move(entry));
    localData.SetString(LocalDataName, ToText(_entries));
}

std::string PurchaseLedger::ToText(const std::vector<PurchaseLedgerEntry>& entries)
{
    // Made an array explicitly: with no entries a default value would be written as null, which
    // FromText rejects, whereas this gives {"Transactions":[]}.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& e : entries)
        list.push_back({{"TransactionId", e.TransactionId},
                        {"ProductId", e.ProductId},
                        {"PayId", e.PayId},
                        {"TotalSeconds", e.TotalSeconds}});
    nlohmann::ordered_json root;
    root["Transactions"] = std::move(list);
    return root.dump();
}

bool PurchaseLedger::FromText(std::string_view text, std::vector<PurchaseLedgerEntry>& out)
{
    // The false turns exceptions off, so malformed text gives a discarded value, which is not an
    // object and fails the next test.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("Transactions") || !j["Transactions"].is_array())
        return false;
    // Collected in a local list and moved to out only at the end, so a failure part way leaves the
    // caller's list untouched.
    std::vector<PurchaseLedgerEntry> entries;
    for (const auto& e : j["Transactions"]) {
        // A missing id reads as null and fails the string test. One such entry rejects the whole
        // text, so a ledger is never taken in part.
        if (!e.is_object() || !e.value("TransactionId", nlohmann::json()).is_string())
            return false;
        PurchaseLedgerEntry entry;
        entry.TransactionId = e["TransactionId"].get<std::string>();
        entry.ProductId = e.value("ProductId", std::string());
        entry.PayId = e.value("PayId", 0);
        entry.TotalSeconds = e.value("TotalSeconds", 0.0);
        entries.push_back(std::move(entry));
    }
    out = std::move(entries);
    return true;
}
