/*
 * Shows a booster's icon and texts in a pop-up and hands the use and cancel clicks back to the
 * screen that owns it. Bind has to run first, because it finds the widgets by their path under the
 * root. Until then InitPop only records the two types, and the shown queries answer false. InitPop
 * then refills the same widgets for each booster picked, and Hide merely deactivates the root, so
 * the pop-up can be reused.
 */
#include "screens/GameFormUseSkillPop.h"

#include "levels/DRSkills.h"
#include "platform/engine/GameObject.h"
#include "platform/framework/LocalizationComponent.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "play/SkillComponent.h"
#include "screens/GameForm.h"
#include "shell/GameEntry.h"
#include "shell/SpriteAtlasComponent.h"

namespace {
// Null when the root, the child or the component is missing, so each use below checks its pointer
// first.
template <class T> T* part(platform::GameObject* root, const char* path)
{
    platform::GameObject* obj = root != nullptr ? root->find(path) : nullptr;
    return obj != nullptr ? obj->getComponent<T>() : nullptr;
}
} // namespace

void GameFormUseSkillPop::Bind(platform::GameObject* root, GameForm* gameForm)
{
    _root = root;
    _gameform = gameForm;
    _skillIcon = part<platform::UIImage>(root, "Icon");
    _skillNamem = part<platform::UIText>(root, "Name");
    _skillDescribe = part<platform::UIText>(root, "Describe");
    _btnName = part<platform::UIText>(root, "UseButton/Label");
    _clickBtn = root != nullptr ? root->find("UseButton") : nullptr;
    _aimHint = part<platform::UIText>(root, "AimHint");
}

void GameFormUseSkillPop::InitPop(SkillType skillType, ItemType itemType)
{
    // Stored before the root check, so Type() reports the chosen booster even when no layout is
    // bound.
    _skillType = skillType;
    _itemType = itemType;
    if (_root == nullptr)
        return;
    _root->setActive(true);
    if (_skillIcon != nullptr)
        _skillIcon->setSprite(SpriteAtlasComponent::ItemTypeName(static_cast<int>(itemType)));
    auto* loc = GameEntry::Localization();
    if (const DRSkills* row = GameEntry::Skill()->GetSkillConfig(skillType)) {
        if (_skillNamem != nullptr)
            _skillNamem->setText(loc->GetString(row->Name()));
        if (_skillDescribe != nullptr)
            _skillDescribe->setText(loc->GetString(row->Describe()));
        if (_btnName != nullptr)
            _btnName->setText(loc->GetString(row->BtnName()));
    }
    // Freeze needs no aim, so it gets the button and no hint; a missile gets the hint and no
    // button.
    const bool confirm = skillType == SkillType::Freeze;
    if (_clickBtn != nullptr)
        _clickBtn->setActive(confirm);
    if (_aimHint != nullptr)
        _aimHint->gameObject().setActive(!confirm);
}

void GameFormUseSkillPop::Hide()
{
    if (_root != nullptr)
        _root->setActive(false);
}

bool GameFormUseSkillPop::Shown() const
{
    return _root != nullptr && _root->activeSelf();
}

bool GameFormUseSkillPop::UseButtonShown() const
{
    return _clickBtn != nullptr && _clickBtn->activeSelf();
}

void GameFormUseSkillPop::DoSkill()
{
    if (_gameform != nullptr)
        _gameform->UseSkill();
}

void GameFormUseSkillPop::CancelSkill()
{
    if (_gameform != nullptr)
        _gameform->CancelSkill();
}
