#pragma once
// TextRenderer: text in the world (score pop-ups, labels on the board). Rasterised through the
// render device at the pixel size it covers on screen; the raster is redone only when the text, the
// face, the outline width or that pixel size changes (colours are tints). Lines split at '\n'.
#include "platform/engine/Renderer.h"
#include "platform/engine/TextCache.h"

#include <string>
#include <string_view>

namespace platform {

enum class TextAlignment
{
    Left,
    Center,
    Right,
};

enum class TextVerticalAlignment
{
    Top,
    Middle,
    Bottom,
};

class TextRenderer : public Renderer
{
public:
    TextRenderer() = default;
    ~TextRenderer() override;

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    // Face name ("" default, "bold") or a font file.
    const std::string& font() const { return font_; }
    void setFont(std::string f) { font_ = std::move(f); }
    // Height of the font's em in world units.
    float size() const { return size_; }
    void setSize(float s) { size_ = s; }
    TextAlignment alignment() const { return align_; }
    void setAlignment(TextAlignment a) { align_ = a; }
    TextVerticalAlignment verticalAlignment() const { return valign_; }
    void setVerticalAlignment(TextVerticalAlignment a) { valign_ = a; }
    // Outline width in world units (0: none).
    float outlineWidth() const { return outline_; }
    void setOutlineWidth(float w) { outline_ = w; }
    Color outlineColor() const { return outlineColor_; }
    void setOutlineColor(Color c) { outlineColor_ = c; }
    // Distance between lines as a multiple of the font's line height.
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) { lineSpacing_ = s; }

    // How often the text was rasterised (tests).
    int rasterCount() const { return rasterCount_; }

    void draw(DrawContext& ctx) override;
    void onDestroy() override;

    // Readies, before it is first shown, what drawing it at `pixelsPerUnit` needs: its text rasterised
    // as it stands (a label that keeps its text then draws as it is), and its faces opened with the
    // `glyphs` rasterised in them (the digits of a score it will show). Hidden objects may be readied.
    void prepare(RenderDevice& device, TextCache& cache, float pixelsPerUnit, std::string_view glyphs);

private:
    // The raster for this pixel size and outline, redone only when something it shows changed.
    void rasterise(RenderDevice& device, TextCache& cache, int px, int outlinePx);
    int pixelSize(float pixelsPerUnit) const;
    int outlinePixels(float pixelsPerUnit) const;
    void release();
    void dropTextures();
    // The image into the texture, in place when the sizes agree.
    void upload(TextureId& texture, const Image& image);

    std::string text_;
    std::string font_;
    float size_ = 0.5f;
    TextAlignment align_ = TextAlignment::Center;
    TextVerticalAlignment valign_ = TextVerticalAlignment::Middle;
    float outline_ = 0;
    Color outlineColor_ = Color::black();
    float lineSpacing_ = 1;
    // What the raster shows.
    std::string rasterText_;
    std::string rasterFont_;
    int rasterPixels_ = 0;
    int rasterOutline_ = 0;
    TextureId texture_ = kNoTexture;        // the glyphs, white
    TextureId outlineTexture_ = kNoTexture; // the glyphs widened by the outline, white
    RenderDevice* device_ = nullptr;
    int width_ = 0, height_ = 0;  // raster pixels
    std::vector<int> lineWidths_; // pixels, per line
    int lineSkip_ = 0;
    int rasterCount_ = 0;
    // Kept from one raster to the next.
    std::vector<Image> lines_, outlines_;
    Image fill_, back_;
    std::string line_;
    TextStyle style_;
};

} // namespace platform
