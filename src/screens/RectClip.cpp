/*
 * Gives its own RectTransform's world rectangle as the clip, or false without one.
 */
#include "screens/RectClip.h"

#include "platform/ui/RectTransform.h"

bool RectClip::clipRect(platform::Rect& screenRect) const
{
    const auto* rect = gameObject().getComponent<platform::RectTransform>();
    if (rect == nullptr)
        return false;
    screenRect = rect->worldRect();
    return true;
}
