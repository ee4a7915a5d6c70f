#pragma once
// The transactions this player has been granted, kept in a local data entry of their own
// ("PurchaseLedger") and written before the store hears that a purchase is delivered. A store
// delivers an unanswered transaction again after a restart; the ledger is how the game knows it
// has granted it already.
#include <string>
#include <string_view>
#include <vector>

class LocalDataComponent;

struct PurchaseLedgerEntry
{
    std::string TransactionId;
    std::string ProductId;
    int PayId = 0;           // the "Pay" row granted
    double TotalSeconds = 0; // when, seconds since the time base
};

class PurchaseLedger
{
public:
    static inline const std::string LocalDataName = "PurchaseLedger";

    // Reads the entry (a missing one is an empty ledger); false when it is there but unreadable.
    bool Load(LocalDataComponent& localData);
    bool Has(const std::string& transactionId) const;
    // Notes the transaction in the entry; it reaches the disk with the record's save of its grant.
    void Add(LocalDataComponent& localData, PurchaseLedgerEntry entry);
    const std::vector<PurchaseLedgerEntry>& Entries() const { return _entries; }
    void Clear() { _entries.clear(); }

    // The entry's text (a JSON object {"Transactions": [...]}) and back; tools read it too.
    static std::string ToText(const std::vector<PurchaseLedgerEntry>& entries);
    static bool FromText(std::string_view text, std::vector<PurchaseLedgerEntry>& out);

private:
    std::vector<PurchaseLedgerEntry> _entries;
};
