#pragma once
// The reward screen: the box it was opened with opens, the rewards spring out into a grid, and a
// tap (accepted only once the opening has finished, and only once) sends each reward's icon
// flying to the coin or heart display; the screen closes after the last flight, and only then do
// the counters change and the award component hear of it. All its timing runs on real time; its
// flights go with it if it closes early.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "screens/UGuiForm.h"

#include <array>
#include <string>
#include <vector>

namespace platform {
class CanvasGroup;
class UIText;
} // namespace platform

class AwardItem;
class Awards;
struct GetAwardParams;

class GetAwardForm final : public UGuiForm
{
public:
    static constexpr int BoxKinds = 5;
    static constexpr float FlightSeconds = 0.6f;

    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;

    void ClosePanel();
    bool CanClose() const { return _canClose && !_isClose; }
    bool IsClosing() const { return _isClose; }
    int ShownSlots() const;
    // Icons in the air now, and all launched since the tap.
    int FlyingCopies() const { return static_cast<int>(_copies.size()); }
    int LaunchedCopies() const { return _launched; }
    // The copies an item of this count flies: one below two, else the count up to ten.
    static int CopiesFor(int count);

private:
    enum class Phase
    {
        Opening,
        Ready,
        Flying,
        Finishing,
    };
    struct Copy
    {
        platform::ObjectId id = 0;
        platform::Vec3 from{};
        platform::Vec3 to{};
        platform::Vec3 scale{1, 1, 1};
        float age = 0;
    };
    struct Flight
    {
        AwardItem* item = nullptr;
        platform::Vec3 to{};
        int copies = 0;
        int launched = 0;
        float start = 0;
    };

    void updateOpening();
    void updateFlights(float dt);
    void launch(Flight& flight);
    void finish();
    void killFlights();
    void showRewards();

    platform::CanvasGroup* _MaskCanvas = nullptr;
    Awards* _awards = nullptr;
    platform::GameObject* _coinPos = nullptr;
    platform::GameObject* _heartPos = nullptr;
    platform::CanvasGroup* _closeHint = nullptr;
    std::array<platform::GameObject*, BoxKinds> _treasureBoxs{};
    platform::GameObject* _treasurePos = nullptr;
    platform::GameObject* _awardPos = nullptr;
    platform::UIText* _titleTxt = nullptr;
    float _timeCount = 0;
    std::vector<Flight> _flyItems;
    std::vector<Copy> _copies;
    bool _isClose = false;
    std::vector<int> _itemIds;
    bool _canClose = false;
    int _awardCount = 0;

    const GetAwardParams* _params = nullptr;
    Phase _phase = Phase::Opening;
    int _boxKind = -1;
    bool _rewardsShown = false;
    bool _rewardSound = false;
    bool _eventsFired = false;
    int _launched = 0;
    float _finishAt = 0;
};
