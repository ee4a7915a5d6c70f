/*
 * Default behaviour for drawable UI components: hits are tested against the rectangle, and drawing
 * does nothing unless a subclass overrides it.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransform.h"

namespace platform {

RectTransform& Graphic::rectTransform() const
{
    return requireRectTransform(gameObject());
}

bool Graphic::hitTest(Vec2 screenPos) const
{
    return rectTransform().containsScreenPoint(screenPos);
}

void Graphic::draw(UIDrawTarget&, const UIDrawState&) {}

void Graphic::awake()
{
    requireRectTransform(gameObject());
}

} // namespace platform
