/*
 * Answers an opened purchase from the script first, even while holding; without a script it
 * approves unless held.
 */
#include "platform/services/FakePurchaseService.h"

namespace platform {

void FakePurchaseService::onPurchaseOpened(const std::string&)
{
    if (!script_.empty()) {
        Outcome o = script_.front();
        // Removed before Resolve, so a purchase opened during that call would take the next entry.
        script_.pop_front();
        Resolve(o);
    } else if (!hold_) {
        Resolve(Outcome::Approve);
    }
}

} // namespace platform
