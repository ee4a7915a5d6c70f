/*
 * Answers start and consent requests through the shared service queue, posted under the owner so
 * that Cancel can drop them.
 */
#include "platform/services/FakeAnalyticsService.h"

#include "platform/services/Services.h"

namespace platform {

void FakeAnalyticsService::StartCore(const void* owner, std::function<void(bool ok)> done)
{
    // The outcome is captured now: a later FailStart does not alter an answer already queued.
    Services::Queue().Post(owner, [done = std::move(done), ok = !failStart_] {
        if (done)
            done(ok);
    });
}

void FakeAnalyticsService::CheckForRequiredConsents(
    const void* owner, std::function<void(std::vector<std::string> consents)> done)
{
    Services::Queue().Post(owner, [done = std::move(done)] {
        // An empty list means no consent is required.
        if (done)
            done({});
    });
}

void FakeAnalyticsService::Cancel(const void* owner)
{
    Services::Queue().CancelFor(owner);
}

} // namespace platform
