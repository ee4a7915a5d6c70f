#pragma once
// The canvas set-up every form shares: its own canvas with override sorting (remembering the
// layout's sorting order), a canvas group, its rectangle stretched over the parent, and the
// re-sorting of all its canvases when the form's depth changes.
#include <vector>

namespace platform {
class Canvas;
class CanvasGroup;
class GameObject;
} // namespace platform

class FormCanvas
{
public:
    static constexpr int DepthFactor = 100;

    void Init(platform::GameObject& form);
    // Canvases of one group are DepthFactor apart, groups 10000 apart; child canvases keep their
    // offsets from the form's own canvas.
    void OnDepthChanged(platform::GameObject& form, int uiGroupDepth, int depthInUIGroup);

    platform::Canvas* CachedCanvas() const { return m_CachedCanvas; }
    platform::CanvasGroup* CanvasGroup() const { return m_CanvasGroup; }
    int OriginalDepth() const { return _originalDepth; }
    int Depth() const;

private:
    platform::Canvas* m_CachedCanvas = nullptr;
    platform::CanvasGroup* m_CanvasGroup = nullptr;
    std::vector<platform::Canvas*> m_CachedCanvasContainer;
    int _originalDepth = 0;
};
