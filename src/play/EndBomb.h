#pragma once
// The land mine laid near the hole before the level: the first chain ball that reaches it sets it
// off (the balls around it are cleared), once.
#include "platform/engine/Math.h"
#include "shell/Entity.h"
#include "shell/SharedTypes.h"

namespace platform {
class Collider2D;
}
class SkillTrigger;
class SurvivalGame;

class EndBomb final : public Entity
{
public:
    void OnShow(void* userData) override;
    void OnHide(bool isShutdown, void* userData) override;
    // A collider started touching the trigger.
    void EnterTrigger(platform::Collider2D& other);

    bool HasFired() const { return _hasFired; }
    int PosIndex() const { return _posIndex; }
    ::SkillType SkillType() const { return _skillType; }

private:
    ::SkillType _skillType = ::SkillType::None;
    platform::Vec3 _initPosition{};
    int _posIndex = 0;
    SurvivalGame* _survivalGame = nullptr; // the one game; it lives as long as the application
    platform::GameObject* _child = nullptr;
    SkillTrigger* _skillTrigger = nullptr;
    bool _hasFired = false;
};
