#pragma once
// The reward screen: the box it was opened with, the rewards as icons with their amounts, and a
// button that closes it. The award component hears of the close and runs the caller's callback.
#include "screens/UGuiForm.h"

#include <array>
#include <string>

namespace platform {
class UIImage;
class UIText;
} // namespace platform

struct AwardItemData;
struct GetAwardParams;

class GetAwardForm final : public UGuiForm
{
public:
    static constexpr int SlotCount = 8;

    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;

    // The amount as the slot shows it: "x5" for a count, "30m" or "2h" for unlimited use.
    static std::string AmountText(const AwardItemData& award, bool isLimitItem);
    int ShownSlots() const { return _shownSlots; }

private:
    struct Slot
    {
        platform::GameObject* root = nullptr;
        platform::UIImage* icon = nullptr;
        platform::UIText* amount = nullptr;
    };

    const GetAwardParams* _params = nullptr;
    platform::UIText* _title = nullptr;
    platform::GameObject* _box = nullptr;
    std::array<Slot, SlotCount> _slots{};
    int _shownSlots = 0;
    bool _closing = false;
};
