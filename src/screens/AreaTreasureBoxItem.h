#pragma once
// The current area's treasure box on the home page: closed while the area is being played, ready
// (bouncing) once its levels are all won and the box not yet granted, open once granted. A tap on
// a closed box shows what it holds; a tap on a ready one grants it.
#include "meta/AwardItemData.h"
#include "platform/engine/GameObject.h"
#include "screens/CommonAwardParams.h"
#include "shell/SharedTypes.h"

#include <functional>
#include <vector>

namespace platform {
class Button;
}

class AreaTreasureBoxItem final : public platform::Component
{
public:
    // The area whose box this is (the grant is recorded under it).
    void SetArea(int areaId) { _areaId = areaId; }
    int Area() const { return _areaId; }
    void SetTaskTreasureBox(std::vector<AwardItemData> awards);
    void SetTreasureBoxState(ItemState state);
    ItemState State() const { return _curState; }
    const std::vector<AwardItemData>& Awards() const { return _awardItemDatas; }
    void ClickBox();
    // Grants the box once (see AreaBoxRecord); the box shows open and `callback` runs when the
    // reward screen has finished, or at once when there was nothing to grant.
    void ClaimTreasureBox(std::function<void()> callback);

private:
    void findChildren();

    platform::GameObject* _normalBox = nullptr;
    platform::GameObject* _openBox = nullptr;
    platform::Button* _clickBtn = nullptr;
    std::vector<AwardItemData> _awardItemDatas;
    CommonAwardParams _preview; // what the preview opened by a tap reads
    ItemState _curState = ItemState::None;
    int _areaId = 0;
};
