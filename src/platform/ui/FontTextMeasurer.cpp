/*
 * Adapts a text cache to the text measuring interface, forwarding both queries and answering empty
 * text with zero width.
 */
#include "platform/ui/FontTextMeasurer.h"

#include "platform/engine/TextCache.h"

namespace platform {

float FontTextMeasurer::lineWidth(std::string_view font, float pixelSize, std::string_view text)
{
    return text.empty() ? 0 : cache_.measure(font, pixelSize, text).x;
}

float FontTextMeasurer::lineHeight(std::string_view font, float pixelSize)
{
    return cache_.lineHeight(font, pixelSize);
}

} // namespace platform
