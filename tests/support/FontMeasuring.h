#pragma once
// Labels measured by the font engine for as long as it lives (an offscreen device of its own), as
// when the screens are drawn; without it a test measures by the toolkit's estimate.
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/TextCache.h"
#include "platform/ui/FontTextMeasurer.h"
#include "platform/ui/UIText.h"

class FontMeasuring
{
public:
    FontMeasuring() : _backend(config()), _fonts(_backend.renderDevice()), _measurer(_fonts)
    {
        platform::UIText::setMeasurer(&_measurer);
    }
    ~FontMeasuring() { platform::UIText::setMeasurer(nullptr); }
    FontMeasuring(const FontMeasuring&) = delete;
    FontMeasuring& operator=(const FontMeasuring&) = delete;
    bool Real() { return _backend.renderDevice() != nullptr; }

private:
    static platform::BackendConfig config()
    {
        platform::BackendConfig c;
        c.offscreenRender = true;
        c.audio = false;
        return c;
    }
    platform::HeadlessBackend _backend;
    platform::TextCache _fonts;
    platform::FontTextMeasurer _measurer;
};
