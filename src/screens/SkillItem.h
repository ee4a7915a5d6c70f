#pragma once
// One booster button: locked until its level, in stock (count shown), out of stock (tapping offers
// a purchase, the price shown), chosen for the next level (before a level only), or free for a
// while (a time-limited twin running, the time left shown). Used in play (freeze, missile,
// hammer) and before a level (time bomb, energy dash, land mine) on the defeat screen.
#include "shell/SharedTypes.h"
#include "shell/TimeUtility.h"

#include <array>
#include <memory>
#include <string>

namespace platform {
class GameObject;
class UIImage;
class UIText;
} // namespace platform

class DRSkills;
class GameForm;
class SurvivalGame;
struct CommonHintParams;
struct PurchasePropParams;

class SkillItem
{
public:
    enum class SkillState
    {
        Locked = 0,
        Normal = 1,
        Add = 2,
        Select = 3,
        InTimeLimit = 4,
    };
    // Bought at once from a button without stock.
    static constexpr int PurchaseNum = 3;

    SkillItem();
    ~SkillItem();
    SkillItem(const SkillItem&) = delete;
    SkillItem& operator=(const SkillItem&) = delete;

    void Bind(platform::GameObject* root);
    platform::GameObject* Root() const { return _root; }

    void InitSkillItem(SkillType skillType, bool isInGame, SurvivalGame* game, bool isSelect,
                       GameForm* gameForm);
    // Chooses the state from the stock and the booster's unlock level, and shows it.
    void Refresh();
    void SkillClick();
    void UseSkill(bool refreshItems);
    // The time-limit clock (the level start and defeat screens call it each second).
    void UpdatePerSecond();
    // The screen that owns the button has closed: nothing it handed out points back at it.
    void Release();

    bool CheckCanUse() const { return _curState == SkillState::Normal; }
    bool CheckCanAdd() const { return _curState == SkillState::Add; }
    void ShowSkillHint();
    void HideSkillHint();
    bool SkillHintShown() const;

    SkillState CurState() const { return _curState; }
    SkillType Type() const { return _skllType; }
    ItemType GetItemType() const { return _itemType; }
    std::string CountLabel() const;
    std::string PriceLabel() const;
    std::string TimeLabel() const { return _lastTimeText; }

    // The time-limit text: "mm:ss" below an hour, "hh:mm:ss" below a day, "{h}h{m}m{s}s" above.
    static std::string FormatLimitTime(double remainingSeconds);

private:
    SkillState chooseState() const;
    void showState(SkillState state);

    platform::GameObject* _root = nullptr;
    std::array<platform::GameObject*, 5> _skillStates{};
    platform::UIImage* _icon = nullptr;
    platform::UIText* _numText = nullptr;
    platform::UIText* _priceText = nullptr;
    platform::UIText* _lockText = nullptr;
    platform::GameObject* _useSkillHint = nullptr;
    platform::UIText* _lastTime = nullptr;
    const DRSkills* _skillData = nullptr;
    SkillState _curState = SkillState::Normal;
    SkillType _skllType = SkillType::None;
    SurvivalGame* _curgame = nullptr;
    bool _isInGame = false;
    ItemType _itemType = ItemType::None;
    DateTime _limitEndTime{};
    std::string _lastTimeText;
    GameForm* _gameForm = nullptr;
    std::unique_ptr<PurchasePropParams> _purchaseParams;
    std::unique_ptr<CommonHintParams> _hintParams;
};
