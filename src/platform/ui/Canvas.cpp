/*
 * Finds how canvases nest, fits root canvases to the screen and combines canvas group settings.
 * Everything is worked out by walking up the parents on each call, so nothing needs updating when
 * objects move in the hierarchy; only the scale factor is stored, when applyScreen runs. Disabled
 * canvases and groups are passed over in these walks.
 */
#include "platform/ui/Canvas.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

#include <cmath>

namespace platform {

Canvas::Canvas(CanvasDef def) : def_(def) {}

Canvas* Canvas::parentCanvas() const
{
    for (GameObject* p = gameObject().parent(); p != nullptr; p = p->parent())
        if (auto* c = p->getComponent<Canvas>(); c && c->enabled())
            return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const
{
    return parentCanvas() == nullptr;
}

int Canvas::effectiveSortingOrder() const
{
    const Canvas* c = this;
    // Ends without a null check because a canvas with no parent canvas counts as a sorting root.
    while (!c->isSortingRoot())
        c = c->parentCanvas();
    return c->sortingOrder();
}

float Canvas::computeScaleFactor(Vec2 screen, Vec2 reference, float match)
{
    // Sizes of zero or less would break the division or the logarithm, so they give a neutral
    // scale.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0)
        return 1;
    // Blend in log space, so that matching halfway between a screen twice as wide and one half as
    // tall gives 1, not 1.25.
    float logW = std::log2(screen.x / reference.x);
    float logH = std::log2(screen.y / reference.y);
    return std::exp2(lerpf(logW, logH, clamp01(match)));
}

void Canvas::applyScreen(Vec2 screenSize)
{
    scaleFactor_ = computeScaleFactor(screenSize, def_.referenceResolution, def_.matchWidthOrHeight);
    RectTransform& rt = requireRectTransform(gameObject());
    rt.setAnchors({0, 0}, {0, 0});
    rt.setPivot({0.5f, 0.5f});
    // Dividing by the scale makes the scaled rectangle cover the screen: 540x1200 against
    // 1080x1920, matching width, gives scale 0.5 and size 1080x2400.
    rt.setSizeDelta(screenSize / scaleFactor_);
    rt.setAnchoredPosition(screenSize * 0.5f);
    Transform& t = gameObject().transform();
    t.setLocalRotation(Quat::identity());
    t.setLocalScale({scaleFactor_, scaleFactor_, 1});
}

void Canvas::awake()
{
    requireRectTransform(gameObject());
}

void Canvas::onEnable()
{
    UISystem::get().registerCanvas(this);
    if (isRootCanvas())
        applyScreen(UISystem::get().screenSize());
}

void Canvas::onDisable()
{
    UISystem::get().unregisterCanvas(this);
}

void Canvas::onDestroy()
{
    UISystem::get().unregisterCanvas(this);
}

CanvasGroupState canvasGroupState(const GameObject& go)
{
    CanvasGroupState s;
    for (const GameObject* o = &go; o != nullptr; o = o->parent()) {
        auto* g = o->getComponent<CanvasGroup>();
        if (g == nullptr || !g->enabled())
            continue;
        // Alphas multiply, so two nested groups at 0.5 give 0.25, while one group that is off
        // turns the flag off for all below.
        s.alpha *= g->alpha();
        s.interactable = s.interactable && g->interactable();
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts();
        if (g->ignoreParentGroups())
            break;
    }
    return s;
}

} // namespace platform

namespace platform {

float canvasScaleOf(const GameObject& go)
{
    const Canvas* root = nullptr;
    for (const GameObject* o = &go; o != nullptr; o = o->parent())
        if (auto* c = o->getComponent<Canvas>(); c && c->enabled())
            root = c;
    return root ? root->scaleFactor() : 1.0f;
}

} // namespace platform
