#pragma once
// The pop-up that confirms an in-play booster: its icon, name and description, a use button for
// the freeze (the missile and the hammer are aimed by touching the board instead) and a cancel.
#include "shell/SharedTypes.h"

namespace platform {
class GameObject;
class UIImage;
class UIText;
} // namespace platform

class GameForm;

class GameFormUseSkillPop
{
public:
    void Bind(platform::GameObject* root, GameForm* gameForm);
    void InitPop(SkillType skillType, ItemType itemType);
    void Hide();
    bool Shown() const;
    // The use button (freeze) and the cancel button.
    void DoSkill();
    void CancelSkill();

    SkillType Type() const { return _skillType; }
    bool UseButtonShown() const;

private:
    platform::GameObject* _root = nullptr;
    platform::UIImage* _skillIcon = nullptr;
    platform::UIText* _skillNamem = nullptr;
    platform::UIText* _skillDescribe = nullptr;
    platform::UIText* _btnName = nullptr;
    platform::GameObject* _clickBtn = nullptr;
    platform::UIText* _aimHint = nullptr;
    SkillType _skillType = SkillType::None;
    ItemType _itemType = ItemType::None;
    GameForm* _gameform = nullptr;
};
