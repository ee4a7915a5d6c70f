#pragma once
// A label of the UI: UTF-8 text laid out in the rectangle (wrapped at spaces, or between characters
// for text without spaces), aligned by a TextAnchor, optionally shrunk to fit (best fit) and drawn
// with an outline. Font sizes are in canvas units; the text is rasterised for the canvas's scale.
#include "platform/ui/Graphic.h"
#include "platform/ui/UIDraw.h"

#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class TextAnchor
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class UIText : public Graphic
{
public:
    UIText();

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    // Face name ("" default, "bold") or a font file.
    const std::string& font() const { return font_; }
    void setFont(std::string f) { font_ = std::move(f); }
    float fontSize() const { return fontSize_; }
    void setFontSize(float s) { fontSize_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) { alignment_ = a; }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }
    // Wrap lines at the rectangle's width (else a line runs past it).
    bool wrap() const { return wrap_; }
    void setWrap(bool on) { wrap_ = on; }
    // Shrinks from fontSize down to bestFitMinSize until the text fits the rectangle.
    bool bestFit() const { return bestFit_; }
    void setBestFit(bool on, float minSize = 10)
    {
        bestFit_ = on;
        bestFitMin_ = minSize;
    }
    bool outline() const { return outline_; }
    void setOutline(bool on, Color color = Color::black(), float width = 2)
    {
        outline_ = on;
        outlineColor_ = color;
        outlineWidth_ = width;
    }
    Color outlineColor() const { return outlineColor_; }

    // The laid-out result (canvas units, relative to the pivot), for tests and layouts.
    struct Line
    {
        std::string text;
        float x = 0;     // left end
        float y = 0;     // bottom of the line box
        float width = 0; // measured
    };
    const std::vector<Line>& lines();
    float usedFontSize();
    // Width and height the text would take unwrapped at fontSize (canvas units).
    Vec2 preferredSize();

    // What measures text; the render system's font engine when the UI is drawn, else an estimate.
    static void setMeasurer(UITextMeasurer* m);
    static UITextMeasurer& measurer();

    void draw(UIDrawTarget& target, const UIDrawState& state) override;

private:
    void layoutIfNeeded();
    // An empty label readies the faces its first text will take, once per size.
    void prepareFaces(UIDrawTarget& target);
    bool fits(float size, float w, float h, std::vector<Line>* out);

    std::string text_;
    std::string font_;
    float fontSize_ = 36;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    float lineSpacing_ = 1;
    bool wrap_ = true;
    bool bestFit_ = false;
    float bestFitMin_ = 10;
    bool outline_ = false;
    Color outlineColor_ = Color::black();
    float outlineWidth_ = 2;

    // Layout cache: redone when any input changes.
    std::vector<Line> lines_;
    std::vector<std::pair<std::size_t, std::size_t>> tokens_; // scratch of a wrapped layout
    float usedSize_ = 0;
    std::string laidText_;
    std::string laidFont_;
    float laidSize_ = -1, laidW_ = -1, laidH_ = -1, laidScale_ = -1, laidSpacing_ = -1, laidMin_ = -1;
    TextAnchor laidAlign_ = TextAnchor::MiddleCenter;
    bool laidWrap_ = false, laidBest_ = false;
    std::vector<Line> trial_; // scratch
    std::string readiedFont_;
    float readiedPx_ = -1, readiedOutline_ = -1;
};

} // namespace platform
