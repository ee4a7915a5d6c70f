/*
 * Keeps custom events in memory for a test to read back, while start and consent requests are
 * answered later through the service queue.
 */
#pragma once
// The scripted analytics service of the tests: the events it was sent, in order.
#include "platform/services/AnalyticsService.h"

namespace platform {

class FakeAnalyticsService : public IAnalyticsService
{
public:
    struct Event
    {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    void FailStart(bool fail) { failStart_ = fail; }
    void StartCore(const void* owner, std::function<void(bool ok)> done) override;
    void CheckForRequiredConsents(const void* owner,
                                  std::function<void(std::vector<std::string> consents)> done) override;
    std::string UserId() const override { return userId_; }
    // Records without checking that StartCore ran or succeeded, so events sent too early are
    // listed as well.
    void CustomEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) override
    {
        events_.push_back({eventName, parameters});
    }
    void Cancel(const void* owner) override;

    // Refers to the live list: a later CustomEvent may reallocate it and invalidate references to
    // its elements.
    const std::vector<Event>& Events() const { return events_; }

protected:
    std::string userId_ = "fake-user";

private:
    std::vector<Event> events_;
    bool failStart_ = false;
};

} // namespace platform
