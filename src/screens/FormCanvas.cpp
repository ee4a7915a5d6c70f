/*
 * Gives a form its own canvas, canvas group and stretched rectangle, and later shifts all its
 * canvases together. Init records the layout's sorting order, on which each later depth is built.
 */
#include "screens/FormCanvas.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void FormCanvas::Init(platform::GameObject& form)
{
    m_CachedCanvas = form.getComponent<platform::Canvas>();
    if (m_CachedCanvas == nullptr)
        m_CachedCanvas = &form.addComponent<platform::Canvas>();
    m_CachedCanvas->setOverrideSorting(true);
    _originalDepth = m_CachedCanvas->sortingOrder();
    m_CanvasGroup = form.getComponent<platform::CanvasGroup>();
    if (m_CanvasGroup == nullptr)
        m_CanvasGroup = &form.addComponent<platform::CanvasGroup>();
    auto* rect = form.getComponent<platform::RectTransform>();
    if (rect == nullptr)
        rect = &form.addComponent<platform::RectTransform>();
    // Anchors on the parent's corners with no size difference make the form follow the parent's
    // size.
    rect->setAnchors({0, 0}, {1, 1});
    rect->setAnchoredPosition({0, 0});
    rect->setSizeDelta({0, 0});
}

int FormCanvas::Depth() const { return m_CachedCanvas != nullptr ? m_CachedCanvas->sortingOrder() : 0; }

void FormCanvas::OnDepthChanged(platform::GameObject& form, int uiGroupDepth, int depthInUIGroup)
{
    int oldDepth = Depth();
    // For group 1, depth 2, original order 5 and current order 5 the delta is 10200: the form's
    // canvas moves to 10205 and a child at 8 to 10208.
    int delta = uiGroupDepth * 10000 + depthInUIGroup * DepthFactor + _originalDepth - oldDepth;
    form.getComponentsInChildren<platform::Canvas>(m_CachedCanvasContainer, true);
    for (platform::Canvas* c : m_CachedCanvasContainer)
        c->setSortingOrder(c->sortingOrder() + delta);
    m_CachedCanvasContainer.clear();
}
