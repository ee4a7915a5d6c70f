#pragma once
// The seven-day login calendar: each day's rewards and state, today's claim (plain, or doubled
// after a rewarded advert) and, once claimed, the time to the next day. Today is claimed once,
// however often the buttons are tapped or adverts finish.
#include "platform/framework/EventSubscriptions.h"
#include "screens/UGuiForm.h"

#include <array>

namespace platform {
class UIText;
}

class DailyRewardItem;

class DailyRewardsForm final : public UGuiForm
{
public:
    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;

    void Claim();
    void CloseForm();
    void Refresh();

    bool HasClaimed() const { return _hasClaimed; }
    DailyRewardItem* Day(int i) const { return _dailyRewardItems[static_cast<std::size_t>(i)]; }

private:
    void subscribe();
    void lastTimeUpdate(void* sender, platform::GameEventArgs& e);
    void rewardAdsComplete(void* sender, platform::GameEventArgs& e);

    std::array<DailyRewardItem*, 7> _dailyRewardItems{};
    std::array<platform::GameObject*, 2> _btns{};
    platform::UIText* _lastTime = nullptr;
    bool _hasClaimed = false;
    platform::EventSubscriptions _events;
};
