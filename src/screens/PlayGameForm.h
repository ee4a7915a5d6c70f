#pragma once
// The level-start screen: the level and its target, the three pre-level boosters (time bomb, energy
// dash, land mine) with their counts, and start. Start spends a life and hands over to the menu
// procedure; without a life it opens the life refill instead and stays. The chosen boosters are
// taken by the level when it loads; only the close button drops the choice. A level whose file the
// loader refused says so on this screen instead, and its start spends nothing.
//
// Opened with a pointer to the level id (an int that stays valid until the screen has opened).
#include "platform/framework/EventSubscriptions.h"
#include "play/TargetComponent.h"
#include "screens/SkillItem.h"
#include "screens/TargetItem.h"
#include "screens/UGuiForm.h"

#include <array>

namespace platform {
class UIText;
}

class PlayGameForm final : public UGuiForm
{
public:
    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;

    void OnStartPlayButtonClick();
    void OnCloseButtonClick();
    void OpenSkillHint();
    void CloseSkillHint();

    // Hearts left, or unlimited lives running.
    static bool HasLife();
    int CurSelectLevel() const { return _curSelectLevel; }
    SkillItem& Skill(int index) { return _skillItems[static_cast<std::size_t>(index)]; }
    const TargetItem& Target() const { return _targetItem; }
    bool SkillHintShown() const;
    bool NoLifeNoticeShown() const;
    bool LevelRefusedNoticeShown() const;

private:
    void startLevel();
    void subscribe();
    void skillNumUpdate(void* sender, platform::GameEventArgs& e);
    void updatePerSecond(void* sender, platform::GameEventArgs& e);
    void showNoLifeNotice(bool on);
    // True (and the notice shown) when the selected level cannot be played.
    bool refuseUnplayableLevel();

    platform::UIText* _levelNum = nullptr;
    std::array<SkillItem, 3> _skillItems;
    platform::GameObject* _skillHint = nullptr;
    platform::GameObject* _noLife = nullptr;
    platform::GameObject* _levelRefused = nullptr;
    TargetItem _targetItem;
    TargetType _tempType = TargetType::ClearAll;
    CollectionConfigData _tempCollectionsData{};
    int _curSelectLevel = 0;
    platform::EventSubscriptions _events;
    bool _started = false; // the first accepted start is the only one
};
