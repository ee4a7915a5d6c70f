#pragma once
// The desktop's analytics: every event is one JSON line appended to "analytics.jsonl" in the save
// folder ({"time", "userId", "event", "parameters"}). The user id is made once and kept in
// "analytics_user_id.txt" beside it.
#include "platform/services/FakeAnalyticsService.h"

namespace platform {

class LocalAnalyticsService final : public FakeAnalyticsService
{
public:
    static inline const std::string FileName = "analytics.jsonl";
    static inline const std::string UserIdFileName = "analytics_user_id.txt";

    explicit LocalAnalyticsService(std::string saveFolder);
    void CustomEvent(const std::string& eventName,
                     const std::vector<AnalyticsParameter>& parameters) override;

    // One event as its line (without the newline); the time is UTC, ISO 8601.
    static std::string EventLine(const std::string& time, const std::string& userId,
                                 const std::string& eventName,
                                 const std::vector<AnalyticsParameter>& parameters);

private:
    std::string saveFolder_;
};

} // namespace platform
