#pragma once
// The defeat screen, once the player declined to revive and the chain has run into the hole: the
// level and its target, the boosters to take into the next attempt (with an explanation panel), a
// retry that needs and spends a life (shown as soon as a life comes back while the screen is open)
// and the way back to the menu.
#include "platform/framework/EventSubscriptions.h"
#include "screens/GameResultForm.h"
#include "screens/SkillItem.h"
#include "screens/TargetItem.h"

#include <array>

class GameDefeatForm final : public GameResultForm
{
public:
    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;

    // A new attempt of the level: the target restarts and a life is spent. Nothing without a life.
    void Retry();
    void ReturnToMenu();
    void OpenSkillHint();
    void CloseSkillHint();

    // Hearts left, or unlimited lives running.
    static bool HasLife();
    bool RetryShown() const;
    bool SkillHintShown() const;
    SkillItem& Skill(int index) { return _skillItems[static_cast<std::size_t>(index)]; }
    const TargetItem& Target() const { return _targetItem; }

private:
    std::function<void()> choiceFor(const std::string& action) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;
    void refreshRetry();
    void subscribe();
    void skillNumUpdate(void* sender, platform::GameEventArgs& e);
    void updatePerSecond(void* sender, platform::GameEventArgs& e);
    void lifeUpdate(void* sender, platform::GameEventArgs& e);

    platform::UIText* _levelNum = nullptr;
    std::array<SkillItem, 3> _skillItems;
    platform::GameObject* _skillHint = nullptr;
    platform::GameObject* _retryBtn = nullptr;
    platform::GameObject* _noLife = nullptr;
    TargetItem _targetItem;
    TargetType _tempType = TargetType::ClearAll;
    platform::EventSubscriptions _events;
};
