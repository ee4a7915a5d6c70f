#pragma once
// The first-time guide screen over the paused board: a finger, an arrow and a text at a point of
// the board, the energy finger, the target-then-hole explanation, the land-mine hint, a target
// text that closes itself, or a booster walkthrough. Closing hands the guide back to the game,
// which performs what was taught. All its times are unscaled: the game stands still meanwhile.
#include "platform/engine/Math.h"
#include "screens/FirstGuideFormItems.h"
#include "screens/UGuiForm.h"
#include "shell/SharedTypes.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace platform {
class CanvasGroup;
class UIText;
} // namespace platform

class SurvivalGame;

class FirstGuideForm final : public UGuiForm
{
public:
    static constexpr float TargetCloseTime = 5;
    static constexpr float HintFadeTime = 1;

    void OnInit(void* userData) override;
    void OnOpen(void* userData) override;
    void OnClose(bool isShutdown, void* userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    bool OnUIAction(const std::string& action, const std::string& argument,
                    platform::GameObject& sender) override;

    // Closes the screen, resumes the game and hands the guide back to it. Once per opening.
    void ClosePanel();
    // The "tap to go on" line: fades in and out for as long as the screen is open.
    void doCloseHint(platform::CanvasGroup& canvasGroup);

    // The top bar's height on a canvas this tall.
    static float TopBarOf(float canvasHeight);
    // The in-game screen's bottom bar and the energy bar above it.
    static constexpr float BottomBarHeight = 330;
    // Half the side of the clear square the dark mask leaves round a pointed place.
    static constexpr float SpotRadius = 110;
    // Where a hint box must stay below, in the form's rectangle.
    float TopLimit() const;
    // Where a pointed place must stay above, in the form's rectangle.
    float BottomLimit() const;
    // What a hint box should leave in sight, in the form's rectangle.
    std::vector<platform::Rect> KeepInSight() const;
    // A rectangle below the form, in the form's rectangle.
    platform::Rect LocalRect(const platform::RectTransform& rect) const;
    // Moves a caption up or down from its place in the asset, clear of what the guide points at
    // (paths below the form) and where it can of the shooter.
    void PlaceCaption(const char* captionPath, std::initializer_list<const char*> pointedPaths);
    // The clear square of the dark mask (none: the mask covers everything).
    bool HasSpot() const { return _hasSpot; }
    // The clear square round a place of the form's rectangle, round a control, or none.
    void SpotAt(platform::Vec2 local) { placeSpot(true, local); }
    void SpotOn(platform::GameObject* control);
    void NoSpot() { placeSpot(false); }
    platform::Vec2 SpotCentre() const { return _spotCentre; }
    // A screen point in the form's rectangle.
    platform::Vec2 ScreenToLocal(platform::Vec2 screen) const;

    FirstGuideType ShownType() const { return _firstGuideType; }
    platform::Vec2 ScreenPos() const { return _screenPos; }
    const std::string& DescribeText() const { return _describeStr; }
    bool HasClosed() const { return _closed; }
    bool HintRunning() const;
    const FreezeGuideFormItem& FreezeItem() const { return _freezeGuideFormItem; }
    const MissileGuideFormItem& MissileItem() const { return _missileGuideFormItem; }
    const HammerGuideFormItem& HammerItem() const { return _hammerGuideFormItem; }
    const TargetAndEndGuideFormItem& TargetAndEndItem() const { return _targetAndEndGuideFormItem; }

private:
    void showFinger(platform::Vec2 local);
    void pointAtNothing(bool nothing);
    void startHint();
    // The dark mask over everything but a square round `local` (a point in the form's rectangle).
    void placeSpot(bool on, platform::Vec2 local = {});
    void showEndBombHint();
    // "Tap to go on" moves out of the way of the hint and the finger once they have settled.
    void placeCloseHint();

    SurvivalGame* _survivalGame = nullptr;
    FirstGuideType _firstGuideType = FirstGuideType::None;
    platform::Vec2 _screenPos{};
    std::string _describeStr;
    platform::GameObject* _commonFinger = nullptr;
    platform::GameObject* _energyFinger = nullptr;
    platform::GameObject* _commonTarget = nullptr;
    platform::GameObject* _touchArea = nullptr;
    platform::UIText* _describeText = nullptr;
    GuidePointer _pointer;
    TargetAndEndGuideFormItem _targetAndEndGuideFormItem;
    platform::RectTransform* _shootEmptyPoint = nullptr;
    platform::UIText* _targetGuideDescribe = nullptr;
    FreezeGuideFormItem _freezeGuideFormItem;
    MissileGuideFormItem _missileGuideFormItem;
    HammerGuideFormItem _hammerGuideFormItem;
    platform::GameObject* _endBombHint = nullptr;
    platform::CanvasGroup* _closeHint = nullptr;
    platform::RectTransform* _closeHintRect = nullptr;
    platform::Vec2 _closeHintHome{};
    int _closeHintFrames = -1;
    std::array<platform::RectTransform*, 4> _dimParts{}; // top, bottom, left, right
    std::vector<std::pair<platform::RectTransform*, platform::Vec2>> _captionHomes;
    bool _hasSpot = false;
    platform::Vec2 _spotCentre{};
    float _closeTimeCount = 0;
    bool _closed = true;
};
