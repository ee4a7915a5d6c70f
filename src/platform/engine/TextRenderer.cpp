/*
 * Draws a string in the world as a white glyph texture tinted by vertex colour, with an optional
 * second texture behind it for the outline. Each draw works out the wanted pixel sizes and
 * compares them, the text and the face with what the stored raster was made from. On a difference
 * the old textures go, the lines are rendered one by one, merged onto a shared canvas and
 * uploaded; otherwise the stored textures are reused. The device used for the raster is remembered
 * because release() needs it later, outside any draw, so it must still exist then.
 */
#include "platform/engine/TextRenderer.h"

#include "platform/engine/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 256;

// Draws src onto dst at (x, y) with "over" blending of straight-alpha pixels.
void blend(Image& dst, const Image& src, int x, int y)
{
    // Rows and columns that fall outside dst are skipped, so src may overhang the canvas on any
    // side.
    for (int sy = 0; sy < src.height; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= dst.height)
            continue;
        for (int sx = 0; sx < src.width; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst.width)
                continue;
            const std::uint8_t* s = src.pixel(sx, sy);
            std::uint8_t* d = dst.pixel(dx, dy);
            float sa = s[3] / 255.0f, da = d[3] / 255.0f;
            // Straight alpha needs the division by the combined alpha: white at 0.5 over black at
            // 0.5 gives oa 0.75 and a colour of about 170, not 128. Where both pixels are fully
            // transparent oa is 0, and the skip below avoids dividing by it.
            float oa = sa + da * (1 - sa);
            if (oa <= 0)
                continue;
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<std::uint8_t>((s[c] * sa + d[c] * da * (1 - sa)) / oa + 0.5f);
            d[3] = static_cast<std::uint8_t>(oa * 255.0f + 0.5f);
        }
    }
}

} // namespace

TextRenderer::~TextRenderer()
{
    release();
}

void TextRenderer::onDestroy()
{
    release();
}

// Runs from both onDestroy and the destructor; the ids are reset so that the second run has no
// texture left to destroy. Without an outline the second id is kNoTexture, which destroyTexture
// must accept. Setting rasterPixels_ to 0 forces the next draw to rasterise.
void TextRenderer::release()
{
    if (device_ != nullptr) {
        device_->destroyTexture(texture_);
        device_->destroyTexture(outlineTexture_);
    }
    texture_ = outlineTexture_ = kNoTexture;
    rasterText_.clear();
    rasterPixels_ = 0;
}

void TextRenderer::draw(DrawContext& ctx)
{
    if (text_.empty() || size_ <= 0)
        return;
    float ppu = ctx.pixelsPerUnitAt(transform().position());
    // A size of 0.5 at 100 pixels per unit gives 50 pixels. An outline of 0.002 would round to 0
    // there, so any positive width is raised to at least 1 pixel.
    int px = std::clamp(static_cast<int>(std::lround(size_ * ppu)), kMinPixels, kMaxPixels);
    int outlinePx = outline_ > 0 ? std::max(1, static_cast<int>(std::lround(outline_ * ppu))) : 0;
    if (rasterPixels_ == 0 || px != rasterPixels_ || outlinePx != rasterOutline_ || text_ != rasterText_ ||
        font_ != rasterFont_) {
        // Must come before the assignments below: it frees the textures through the old device_
        // and clears rasterText_ and rasterPixels_.
        release();
        device_ = &ctx.device();
        rasterText_ = text_;
        rasterFont_ = font_;
        rasterPixels_ = px;
        rasterOutline_ = outlinePx;
        ++rasterCount_;

        // Lay the lines out on one canvas (white glyphs), and a widened copy for the outline.
        TextCache& cache = ctx.text();
        const std::string& file = cache.fontFileFor(font_, text_);
        lineSkip_ = static_cast<int>(std::lround(ctx.device().fontLineSkip(file, px) * lineSpacing_));
        std::vector<Image> lines;
        std::vector<Image> outlines;
        lineWidths_.clear();
        std::size_t start = 0;
        int widest = 0;
        // The <= lets a trailing '\n' produce a last empty line: "A\n" gives "A" and "". The loop
        // ends once start is size() + 1.
        while (start <= text_.size()) {
            std::size_t end = text_.find('\n', start);
            if (end == std::string::npos)
                end = text_.size();
            std::string line = text_.substr(start, end - start);
            TextStyle style{file, px, Color::white(), 0, Color::white()};
            Image img, wide;
            // An empty line keeps a default image but still takes its slot, so the index in lines
            // stays the row number.
            if (!line.empty())
                ctx.device().renderText(style, line, img);
            if (outlinePx > 0 && !line.empty()) {
                style.outline = outlinePx;
                ctx.device().renderText(style, line, wide);
            }
            lineWidths_.push_back(img.width);
            widest = std::max(widest, img.width);
            lines.push_back(std::move(img));
            outlines.push_back(std::move(wide));
            start = end + 1;
        }
        int count = static_cast<int>(lines.size());
        int lineH = std::max(1, lineSkip_);
        width_ = widest + 2 * outlinePx;
        // Only the gaps between lines are scaled by the spacing; the last line takes one plain
        // line skip. Three lines with a skip of 20, spacing 1.5 and outline 2 give 30 * 2 + 20 + 4
        // = 84.
        height_ = lineH * (count - 1) + ctx.device().fontLineSkip(file, px) + 2 * outlinePx;
        // The raster fields are already stored, so text without visible width is not rendered
        // again on each draw; texture_ stays kNoTexture.
        if (widest <= 0)
            return;
        Image fill, back;
        fill.resize(width_, height_);
        if (outlinePx > 0)
            back.resize(width_, height_);
        for (int i = 0; i < count; ++i) {
            const Image& img = lines[static_cast<std::size_t>(i)];
            if (img.empty())
                continue;
            // Lines are aligned within the widest one: a 60 pixel line in a 100 pixel block starts
            // at 0, 20 or 40 for left, centre or right.
            int x = align_ == TextAlignment::Left    ? 0
                    : align_ == TextAlignment::Right ? widest - img.width
                                                     : (widest - img.width) / 2;
            int y = i * lineH;
            // The plain glyphs move in by outlinePx because the outlined raster, placed at x, y,
            // carries that margin itself.
            blend(fill, img, x + outlinePx, y + outlinePx);
            if (outlinePx > 0 && !outlines[static_cast<std::size_t>(i)].empty())
                blend(back, outlines[static_cast<std::size_t>(i)], x, y);
        }
        texture_ = ctx.device().createTexture(fill.width, fill.height, fill.rgba.data());
        if (outlinePx > 0)
            outlineTexture_ = ctx.device().createTexture(back.width, back.height, back.rgba.data());
    }
    if (texture_ == kNoTexture)
        return;

    // Uses the clamped pixel size, so text keeps its world size even when its raster is limited:
    // 0.5 units at 256 pixels is still 0.5 units per em.
    float unit = size_ / static_cast<float>(rasterPixels_); // world units per raster pixel
    float w = width_ * unit, h = height_ * unit;
    // Alignment also picks the anchor: left-aligned text starts at the transform's origin,
    // right-aligned text ends there, and Bottom puts the block above it.
    float x0 = align_ == TextAlignment::Left ? 0 : (align_ == TextAlignment::Right ? -w : -w * 0.5f);
    float y0 = valign_ == TextVerticalAlignment::Bottom ? 0
               : valign_ == TextVerticalAlignment::Top  ? -h
                                                        : -h * 0.5f;
    Mat4 model = transform().localToWorld();
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    auto quad = [&](TextureId tex, Color c) {
        // v is 0 at the upper edge because the first text line was laid out from row 0 of the
        // canvas.
        WorldVertex v[4] = {
            {{x0, y0, 0}, c, {0, 1}},
            {{x0, y0 + h, 0}, c, {0, 0}},
            {{x0 + w, y0 + h, 0}, c, {1, 0}},
            {{x0 + w, y0, 0}, c, {1, 1}},
        };
        ctx.drawWorldMesh(tex, v, 4, kQuad, 6, model, blendMode());
    };
    // The outline is submitted before the glyphs that cover its middle. Its alpha is multiplied by
    // the text's, so fading the text colour fades both.
    if (outlineTexture_ != kNoTexture) {
        Color oc = outlineColor_;
        oc.a *= color_.a;
        quad(outlineTexture_, oc);
    }
    quad(texture_, color_);
}

} // namespace platform
