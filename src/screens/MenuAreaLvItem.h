#pragma once
// One level tile of the area screen: the level's number and look (normal or difficult), its stars
// once won, a lock above the newest unlocked level; a tap on an unlocked tile opens its start screen.
#include "platform/engine/GameObject.h"

#include <vector>

namespace platform {
class UIText;
}

class MenuAreaLvItem final : public platform::Component
{
public:
    // Children: "Lv" (number), "UnlockDifficult", "UnlockNormal", "Locked", "Stars/Star1..3",
    // "UnlockNormal/Level", "UnlockDifficult/Difficult" (labels).
    void InitData(int lv);
    void OnSelectClick();
    void PlayUISound();
    bool IsUnlocked() const { return _isUnlocked; }
    int Lv() const { return _lv; }

private:
    platform::UIText* _lvTxt = nullptr;
    platform::GameObject* _unlock_difficult = nullptr;
    platform::GameObject* _unlock_normal = nullptr;
    platform::GameObject* _locked = nullptr;
    std::vector<platform::GameObject*> _images;
    platform::UIText* _levleTxt = nullptr;
    platform::UIText* _difficultTxt = nullptr;
    int _lv = 0;
    bool _isUnlocked = false;
};
