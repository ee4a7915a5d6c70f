#pragma once
// Text measured by the font engine through a text cache: a tool's or a test's own, on a headless
// backend's offscreen device, where no render system attaches one to the UI.
#include "platform/ui/UIDraw.h"

namespace platform {

class TextCache;

class FontTextMeasurer : public UITextMeasurer
{
public:
    explicit FontTextMeasurer(TextCache& cache) : cache_(cache) {}
    float lineWidth(std::string_view font, float pixelSize, std::string_view text) override;
    float lineHeight(std::string_view font, float pixelSize) override;

private:
    TextCache& cache_;
};

} // namespace platform
