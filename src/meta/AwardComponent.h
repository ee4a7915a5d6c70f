#pragma once
// Rewards of every source: the items go into the inventory at once, then the reward screen shows
// them and reports back when it has closed. A reward asked for while a reward screen is open or
// loading waits its turn; none is dropped, and every callback runs once.
#include "meta/GetAwardParams.h"
#include "platform/framework/FrameworkComponent.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AwardComponent : public platform::FrameworkComponent
{
public:
    AwardComponent() { wantsUpdate_ = true; }

    void GetAward(const std::vector<AwardItemData>& awardItemDatas, AwardCompleteCallback callback,
                  TreasureBoxType treasureBoxType, const std::string& rewardTitle);

    // The reward screen reports its close (it may also just vanish: the next update notices).
    void OnGetAwardFormClosed(const GetAwardParams* params);
    // The rewards shown now, or nullptr.
    const GetAwardParams* CurrentAward() const { return _current.get(); }
    std::size_t WaitingAwards() const { return _waiting.size(); }

    void update(float dt) override;
    void Shutdown() override;

private:
    void showNext();
    void finishCurrent();

    std::unique_ptr<GetAwardParams> _current;
    std::optional<int> _formSerialId;
    std::deque<std::unique_ptr<GetAwardParams>> _waiting;
};
