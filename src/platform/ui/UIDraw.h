#pragma once
// What the UI hands to the renderer: triangles in screen pixels (origin bottom-left) with texture
// coordinates across a sprite (0..1 over the sprite's own rectangle, (0,0) its bottom-left), and
// lines of text. The render system's overlay pass draws them through its DrawContext; tests may
// record them instead.
#include "platform/engine/DrawContext.h"
#include "platform/engine/Math.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Sprite;
class SpriteLibrary;

using UIVertex = ScreenVertex;

struct UIMesh
{
    std::vector<UIVertex> vertices;
    std::vector<int> indices; // three per triangle

    void clear()
    {
        vertices.clear();
        indices.clear();
    }
    bool empty() const { return indices.empty(); }
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void addQuad(const UIVertex& bl, const UIVertex& tl, const UIVertex& tr, const UIVertex& br);
    // A convex polygon, as a fan around its first vertex.
    void addPolygon(const UIVertex* v, int count);
};

class UIDrawTarget
{
public:
    virtual ~UIDrawTarget() = default;
    // Clip in screen pixels; nullptr for none.
    virtual void setClip(const Rect* clip) = 0;
    // sprite == nullptr draws the colours alone; grey draws the sprite's luminance.
    virtual void drawMesh(const UIMesh& mesh, const Sprite* sprite, bool grey) = 0;
    virtual void drawText(const ScreenText& text) = 0;
    // Readies the faces a text of this font, size and outline will be drawn in (a label still empty).
    virtual void prepareText(const ScreenText&) {}
    // Where sprites come from (nullptr: images draw their colour alone).
    virtual SpriteLibrary* sprites() = 0;
};

// Draws through a DrawContext (the overlay pass).
class DrawContextUITarget : public UIDrawTarget
{
public:
    explicit DrawContextUITarget(DrawContext& ctx) : ctx_(ctx) {}
    void setClip(const Rect* clip) override { ctx_.setClip(clip); }
    void drawMesh(const UIMesh& mesh, const Sprite* sprite, bool grey) override;
    void drawText(const ScreenText& text) override { ctx_.drawText(text); }
    void prepareText(const ScreenText& text) override { ctx_.prepareText(text); }
    SpriteLibrary* sprites() override { return &ctx_.sprites(); }

private:
    DrawContext& ctx_;
};

// Measures text for layout (wrapping, alignment, best fit), in pixels at a pixel size.
class UITextMeasurer
{
public:
    virtual ~UITextMeasurer() = default;
    virtual float lineWidth(std::string_view font, float pixelSize, std::string_view text) = 0;
    virtual float lineHeight(std::string_view font, float pixelSize) = 0;
};

// Without a font engine (headless): every character 0.55 em wide, lines 1.2 em apart.
class EstimatingTextMeasurer : public UITextMeasurer
{
public:
    float lineWidth(std::string_view font, float pixelSize, std::string_view text) override;
    float lineHeight(std::string_view font, float pixelSize) override;
};

} // namespace platform
