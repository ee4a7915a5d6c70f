/*
 * Gives the object's screen bounding box as the clip, or false when it is inactive or has no
 * RectTransform.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/ui/RectTransform.h"

namespace platform {

bool RectMask2D::clipRect(Rect& screenRect) const
{
    const RectTransform* rt = gameObject().getComponent<RectTransform>();
    if (rt == nullptr || !isActiveAndEnabled())
        return false;
    screenRect = rt->worldRect();
    return true;
}

} // namespace platform
