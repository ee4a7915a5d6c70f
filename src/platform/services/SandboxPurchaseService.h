#pragma once
// The desktop's store: nothing leaves the machine and no money is charged. Asked (the default in a
// window), it shows a payment sheet with the product's title and price and Buy / Cancel / Decline
// payment; the other modes answer every purchase the same way for scripted runs, and offline fails
// initialisation. Unfinished transactions are kept in "sandbox_store.txt" in the save folder and
// delivered again at the next start, as a real store does.
#include "platform/services/ServiceOverlay.h"
#include "platform/services/SimulatedStore.h"

#include <memory>

namespace platform {

enum class SandboxPurchaseMode
{
    Ask,
    Approve,
    Cancel,
    Decline,
    Offline,
};

class SandboxPurchaseService final : public SimulatedStore
{
public:
    static inline const std::string OverlayName = "SandboxStoreOverlay";
    static inline const std::string OverlayTitle = "Sandbox purchase \xE2\x80\x94 no money is charged";
    static inline const std::string FileName = "sandbox_store.txt";

    SandboxPurchaseService(SandboxPurchaseMode mode, std::string saveFolder);
    ~SandboxPurchaseService() override;

    SandboxPurchaseMode Mode() const { return mode_; }
    ServiceOverlay& Overlay() { return *overlay_; }

protected:
    std::optional<InitializationFailureReason> initializationFailure() const override;
    void onPurchaseOpened(const std::string& productId) override;
    void onUnfinishedChanged() override;
    std::string newTransactionId() override;

private:
    void showSheet(const std::string& productId);
    void answer(Outcome outcome);
    std::string filePath() const;
    void load();

    SandboxPurchaseMode mode_;
    std::string saveFolder_;
    std::unique_ptr<ServiceOverlay> overlay_;
    int serial_ = 0;
};

} // namespace platform
