#pragma once
// The analytics service: a services core started once, a consent query, custom events with named
// parameters, and the user id it knows the player by.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

struct AnalyticsParameter
{
    std::string name;
    std::variant<std::string, std::int64_t, double, bool> value;
};

class IAnalyticsService
{
public:
    virtual ~IAnalyticsService() = default;
    // Starts the services core; `done(ok)` runs on a later frame.
    virtual void StartCore(const void* owner, std::function<void(bool ok)> done) = 0;
    // The data-collection consents the player must give; `done` runs on a later frame.
    virtual void CheckForRequiredConsents(const void* owner,
                                          std::function<void(std::vector<std::string> consents)> done) = 0;
    virtual std::string UserId() const = 0;
    virtual void CustomEvent(const std::string& eventName,
                             const std::vector<AnalyticsParameter>& parameters) = 0;
    // Drops the owner's waiting answers.
    virtual void Cancel(const void* owner) = 0;
};

} // namespace platform
