#pragma once
// Canvas: a root of UI drawing. A root canvas (one with no canvas above it) covers the screen: it is
// laid out at the reference resolution and scaled to the screen, matching the width, the height or
// a blend (0 width .. 1 height), as phone UIs do. A nested canvas with overrideSorting draws with its
// own sorting order; one without draws inside its parent.
//
// CanvasGroup: alpha, interactable and blocksRaycasts for a whole subtree, combined with the groups
// above it unless ignoreParentGroups.
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace platform {

class RectTransform;

struct CanvasDef
{
    int sortingOrder = 0;
    bool overrideSorting = false;
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0; // 0: the width always spans the reference width
};

class Canvas : public Component
{
public:
    explicit Canvas(CanvasDef def = {});

    int sortingOrder() const { return def_.sortingOrder; }
    void setSortingOrder(int order) { def_.sortingOrder = order; }
    bool overrideSorting() const { return def_.overrideSorting; }
    void setOverrideSorting(bool on) { def_.overrideSorting = on; }
    Vec2 referenceResolution() const { return def_.referenceResolution; }
    void setReferenceResolution(Vec2 r) { def_.referenceResolution = r; }
    float matchWidthOrHeight() const { return def_.matchWidthOrHeight; }
    void setMatchWidthOrHeight(float m) { def_.matchWidthOrHeight = m; }

    // No enabled canvas above it.
    bool isRootCanvas() const;
    // Draws with its own sorting order (a root, or a nested canvas that overrides sorting).
    bool isSortingRoot() const { return overrideSorting() || isRootCanvas(); }
    // The nearest enabled canvas above (nullptr for a root).
    Canvas* parentCanvas() const;
    // The sorting order it draws with: its own, or that of the canvas it draws inside.
    int effectiveSortingOrder() const;
    // Root canvases: screen pixels per canvas unit (1 until laid out).
    float scaleFactor() const { return scaleFactor_; }

    // Root canvases: scale and size the rectangle for a screen of this size.
    void applyScreen(Vec2 screenSize);
    static float computeScaleFactor(Vec2 screen, Vec2 reference, float match);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    CanvasDef def_;
    float scaleFactor_ = 1;
};

class CanvasGroup : public Component
{
public:
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = clamp01(a); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

    // Tween support (TweenManager::fade works on anything with color()/setColor()).
    Color color() const { return {1, 1, 1, alpha_}; }
    void setColor(Color c) { setAlpha(c.a); }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

// What the canvas groups above an object (itself included) make of it.
struct CanvasGroupState
{
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
CanvasGroupState canvasGroupState(const GameObject& go);

// Screen pixels per canvas unit at the object: the scale of its root canvas (1 outside any).
float canvasScaleOf(const GameObject& go);

} // namespace platform
