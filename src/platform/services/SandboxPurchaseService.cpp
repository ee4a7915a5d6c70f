/*
 * Simulates a shop: it answers purchases by mode or through a payment sheet, and keeps unfinished
 * transactions in a text file. The constructor loads that file into unfinished_, and
 * onUnfinishedChanged writes the whole list back. A purchase enters at onPurchaseOpened, which
 * either answers at once or queues showSheet for the player's choice. Both routes meet in answer,
 * which logs the outcome and passes it to Resolve in the base class.
 */
#include "platform/services/SandboxPurchaseService.h"

#include "platform/engine/Log.h"
#include "platform/services/Services.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace platform {

SandboxPurchaseService::SandboxPurchaseService(SandboxPurchaseMode mode, std::string saveFolder)
    : mode_(mode), saveFolder_(std::move(saveFolder)), overlay_(std::make_unique<ServiceOverlay>(OverlayName))
{
    // Read at construction, so the list is filled before anyone can call the store.
    load();
}

SandboxPurchaseService::~SandboxPurchaseService()
{
    // A queued showSheet call captures this and must not outlive it.
    Services::Queue().CancelFor(this);
}

std::string SandboxPurchaseService::filePath() const
{
    return (std::filesystem::path(saveFolder_) / FileName).string();
}

// One transaction a line: id, a tab, the product id.
void SandboxPurchaseService::load()
{
    // With no file yet, the loop reads nothing and the list stays empty.
    std::ifstream in(filePath());
    std::string line;
    while (std::getline(in, line)) {
        auto tab = line.find('\t');
        // Both parts must be present. In a line "t1", tab, "gems" the tab is at 2, giving id "t1"
        // and product "gems"; a line that starts or ends with its only tab is skipped.
        if (tab == std::string::npos || tab == 0 || tab + 1 >= line.size())
            continue;
        unfinished_.push_back({line.substr(0, tab), line.substr(tab + 1)});
    }
}

// Writes the full list to a temporary file and then renames it over the real one, so a write that
// breaks off leaves the previous list in place.
void SandboxPurchaseService::onUnfinishedChanged()
{
    // Without a save folder nothing is written and the list lives in memory only.
    if (saveFolder_.empty())
        return;
    const std::string path = filePath();
    const std::string temp = path + ".tmp";
    std::error_code made;
    std::filesystem::create_directories(saveFolder_, made);
    {
        std::ofstream out(temp, std::ios::trunc);
        for (const Transaction& t : unfinished_)
            out << t.transactionId << '\t' << t.productId << '\n';
        out.flush();
        // Leaving here skips the rename, so the old file survives. The enclosing block closes the
        // stream before the rename.
        if (!out) {
            logf("sandbox store: cannot write %s", temp.c_str());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec)
        logf("sandbox store: cannot write %s: %s", path.c_str(), ec.message().c_str());
}

std::string SandboxPurchaseService::newTransactionId()
{
    // Unique across runs: the clock and a random word.
    static std::random_device device;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    char buf[64];
    // The serial separates ids made by one object even within a millisecond. At clock value 1000
    // with random word 0xab, the second id is sandbox-1000-000000ab-2.
    std::snprintf(buf, sizeof buf, "sandbox-%lld-%08x-%d", static_cast<long long>(ms),
                  static_cast<unsigned>(device()), ++serial_);
    return buf;
}

std::optional<InitializationFailureReason> SandboxPurchaseService::initializationFailure() const
{
    if (mode_ == SandboxPurchaseMode::Offline)
        return InitializationFailureReason::PurchasingUnavailable;
    return std::nullopt;
}

void SandboxPurchaseService::onPurchaseOpened(const std::string& productId)
{
    switch (mode_) {
    case SandboxPurchaseMode::Approve:
        return answer(Outcome::Approve);
    case SandboxPurchaseMode::Cancel:
        return answer(Outcome::Cancel);
    case SandboxPurchaseMode::Decline:
    // Offline already fails initialisation; if a purchase is opened all the same, it is declined.
    case SandboxPurchaseMode::Offline:
        return answer(Outcome::Decline);
    case SandboxPurchaseMode::Ask:
        // The sheet comes up on the next frame, never inside the request.
        Services::Queue().Post(this, [this, productId] { showSheet(productId); });
        return;
    }
}

void SandboxPurchaseService::answer(Outcome outcome)
{
    logf("sandbox store: %s", outcome == Outcome::Approve  ? "bought"
                              : outcome == Outcome::Cancel ? "cancelled"
                                                           : "payment declined");
    Resolve(outcome);
}

void SandboxPurchaseService::showSheet(const std::string& productId)
{
    // A frame may have passed since the request, so the sheet appears only if this purchase is
    // still the open one.
    if (OpenPurchase() != productId)
        return;
    const ProductDefinition* p = Product(productId);
    // An unknown product or an empty title falls back to the product id, so the sheet still says
    // what is being bought.
    std::string body = p != nullptr && !p->title.empty() ? p->title : productId;
    if (p != nullptr && !p->price.empty())
        body += "\n\n" + p->price;
    const bool shown = overlay_->Show(OverlayTitle, body,
                                      {{"Buy", "Buy",
                                        [this] {
                                            // Each button hides the sheet before answering, so
                                            // Resolve runs with the window gone and the engine no
                                            // longer suspended by it.
                                            overlay_->Hide();
                                            answer(Outcome::Approve);
                                        }},
                                       {"Cancel", "Cancel",
                                        [this] {
                                            overlay_->Hide();
                                            answer(Outcome::Cancel);
                                        }},
                                       {"Decline", "Decline payment",
                                        [this] {
                                            overlay_->Hide();
                                            answer(Outcome::Decline);
                                        }}},
                                      false);
    if (!shown)
        answer(Outcome::Cancel); // another window is up: as if the player backed out
}

} // namespace platform
