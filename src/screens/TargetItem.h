#pragma once
// A target display: clear all, collect (fairies, birds or both, with their counts) or survive (with
// the seconds), and the tick marks the end hints put on it. Bound to a layout object by path; the
// in-game screen has two (top bar, mid-screen banner), the defeat screen one.
#include "shell/SharedTypes.h"

#include <array>
#include <string>

namespace platform {
class GameObject;
class UIImage;
class UIText;
} // namespace platform

class TargetItem
{
public:
    // Finds the parts below `root`; a missing part is skipped wherever it is used.
    void Bind(platform::GameObject* root);
    bool IsBound() const { return _root != nullptr; }
    platform::GameObject* Root() const { return _root; }

    // From the target component of the running level; the tick marks hidden.
    void Init();
    // collectKind: 1 fairies only, 2 birds only, 3 both.
    void SetData(TargetType kind, int collectKind, int fairies, int birds, int seconds);
    void UpdateTargetItem(int fairies, int birds);
    void ShowVictoryHint(bool success);
    void HideVictoryHint();
    void SetActive(bool active);

    // ---- read by tests ----
    TargetType Kind() const { return _kind; }
    std::string FairyText() const;
    std::string BirdText() const;
    std::string TimeText() const;
    bool TickShown(int index) const;
    bool TargetShown(int index) const;

private:
    void updateNumbers(int fairies, int birds, int seconds);
    void showCollectIcons(int collectKind);

    platform::GameObject* _root = nullptr;
    std::array<platform::GameObject*, 3> _targets{};     // clear all, collect, survive
    std::array<platform::GameObject*, 2> _collections{}; // fairy, bird
    std::array<platform::UIImage*, 4> _completeHints{};  // clear all, fairy, bird, time
    platform::UIText* _fairyBird = nullptr;
    platform::UIText* _birdBird = nullptr;
    platform::UIText* _time = nullptr;
    platform::UIText* _clearAllTxt = nullptr;
    platform::UIText* _surviveTxt = nullptr;
    TargetType _kind = TargetType::ClearAll;
    int _collectKind = 0;
};
