/*
 * Draws multi-line text in the world as one or two textured quads. draw turns the world size into
 * a pixel size from the screen scale, has rasterise bring the textures up to date, then scales the
 * raster back to world units and tints it. rasterise compares its inputs with those of the last
 * raster and returns early when they match. prepare takes the same path ahead of the first draw,
 * and release forgets both textures and raster state.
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
            float oa = sa + da * (1 - sa);
            // A fully transparent result has no colour, and dividing by its zero alpha would fail.
            // Elsewhere alpha 128 over alpha 128 gives about 0.752, stored as 192.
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

void TextRenderer::dropTextures()
{
    // No device is known until the first rasterise. Resetting the ids lets onDestroy and the
    // destructor both release without destroying a texture twice.
    if (device_ != nullptr) {
        device_->destroyTexture(texture_);
        device_->destroyTexture(outlineTexture_);
    }
    texture_ = outlineTexture_ = kNoTexture;
}

void TextRenderer::upload(TextureId& texture, const Image& image)
{
    device_->uploadPicture(texture, image.width, image.height, image.rgba.data());
}

void TextRenderer::release()
{
    dropTextures();
    rasterText_.clear();
    // Zero means no raster: pixelSize never returns less than kMinPixels, so the next rasterise
    // always does the work.
    rasterPixels_ = 0;
}

void TextRenderer::rasterise(RenderDevice& device, TextCache& cache, int px, int outlinePx)
{
    if (rasterPixels_ == 0 || px != rasterPixels_ || outlinePx != rasterOutline_ || text_ != rasterText_ ||
        font_ != rasterFont_ || device_ != &device) {
        // The old textures belong to the old device, so they must go before device_ changes.
        if (device_ != &device)
            release();
        device_ = &device;
        rasterText_ = text_;
        rasterFont_ = font_;
        rasterPixels_ = px;
        rasterOutline_ = outlinePx;
        ++rasterCount_;

        // Lay the lines out on one canvas (white glyphs), and a widened copy for the outline. The
        // images, style and canvases are kept: a text that changes reuses their room.
        const std::string& file = cache.fontFileFor(font_, text_);
        lineSkip_ = static_cast<int>(std::lround(device.fontLineSkip(file, px) * lineSpacing_));
        lineWidths_.clear();
        std::size_t start = 0, count = 0;
        int widest = 0;
        style_.fontFile = file;
        style_.pixelSize = px;
        style_.color = Color::white();
        style_.outlineColor = Color::white();
        // The <= lets a trailing newline yield a last, empty line: "A\n" counts as two lines and
        // is given the height of two.
        while (start <= text_.size()) {
            std::size_t end = text_.find('\n', start);
            if (end == std::string::npos)
                end = text_.size();
            line_.assign(text_, start, end - start);
            // These vectors only grow, so entries from count on may hold lines of an earlier,
            // longer text; later loops must stop at count.
            if (count == lines_.size()) {
                lines_.emplace_back();
                outlines_.emplace_back();
            }
            Image& img = lines_[count];
            Image& wide = outlines_[count];
            img.resize(0, 0);
            wide.resize(0, 0);
            // The previous line may have left the outline width set, and the fill must be rendered
            // without it.
            style_.outline = 0;
            if (!line_.empty())
                device.renderText(style_, line_, img);
            if (outlinePx > 0 && !line_.empty()) {
                style_.outline = outlinePx;
                device.renderText(style_, line_, wide);
            }
            lineWidths_.push_back(img.width);
            widest = std::max(widest, img.width);
            ++count;
            start = end + 1;
        }
        int lineH = std::max(1, lineSkip_);
        width_ = widest + 2 * outlinePx;
        // The spaced skip separates lines, while the last takes the font's own skip. Three lines
        // with skip 20, spacing 1.5 and outline 2 give 30 * 2 + 20 + 4 = 84.
        height_ = lineH * (static_cast<int>(count) - 1) + device.fontLineSkip(file, px) + 2 * outlinePx;
        // Only the textures are dropped; the recorded inputs stay, so text without visible width
        // is not rasterised again on every draw.
        if (widest <= 0) {
            dropTextures();
            return;
        }
        fill_.resize(width_, height_);
        back_.resize(outlinePx > 0 ? width_ : 0, outlinePx > 0 ? height_ : 0);
        for (std::size_t i = 0; i < count; ++i) {
            const Image& img = lines_[i];
            if (img.empty())
                continue;
            // Lines align within the widest one: a 60 pixel line beside a 100 pixel one starts at
            // 40 for Right, 20 for Center.
            int x = align_ == TextAlignment::Left    ? 0
                    : align_ == TextAlignment::Right ? widest - img.width
                                                     : (widest - img.width) / 2;
            int y = static_cast<int>(i) * lineH;
            // The fill is shifted inwards by the outline width, leaving room for the border that
            // the widened image already includes.
            blend(fill_, img, x + outlinePx, y + outlinePx);
            if (outlinePx > 0 && !outlines_[i].empty())
                blend(back_, outlines_[i], x, y);
        }
        upload(texture_, fill_);
        if (outlinePx > 0)
            upload(outlineTexture_, back_);
        else if (outlineTexture_ != kNoTexture) {
            // draw shows an outline whenever this texture exists, so a stale one must go once the
            // width is 0.
            device_->destroyTexture(outlineTexture_);
            outlineTexture_ = kNoTexture;
        }
    }
}

int TextRenderer::pixelSize(float pixelsPerUnit) const
{
    return std::clamp(static_cast<int>(std::lround(size_ * pixelsPerUnit)), kMinPixels, kMaxPixels);
}

int TextRenderer::outlinePixels(float pixelsPerUnit) const
{
    // A thin outline keeps at least one pixel: 0.01 units at 40 pixels per unit rounds to 0 and
    // becomes 1.
    return outline_ > 0 ? std::max(1, static_cast<int>(std::lround(outline_ * pixelsPerUnit))) : 0;
}

void TextRenderer::prepare(RenderDevice& device, TextCache& cache, float pixelsPerUnit,
                           std::string_view glyphs)
{
    if (size_ <= 0 || pixelsPerUnit <= 0)
        return;
    const int px = pixelSize(pixelsPerUnit);
    const int outlinePx = outlinePixels(pixelsPerUnit);
    // The glyphs go through the faces and buffers a line of them takes; the textures that held them
    // are handed back for the texts shown later.
    if (!glyphs.empty()) {
        // rasterise reads text_, so the glyphs stand in for it briefly and the real text is moved
        // back afterwards.
        std::string own = std::move(text_);
        text_.assign(glyphs);
        rasterise(device, cache, px, outlinePx);
        text_ = std::move(own);
    }
    if (!text_.empty())
        rasterise(device, cache, px, outlinePx);
    else
        release();
}

void TextRenderer::draw(DrawContext& ctx)
{
    if (text_.empty() || size_ <= 0)
        return;
    float ppu = ctx.pixelsPerUnitAt(transform().position());
    rasterise(ctx.device(), ctx.text(), pixelSize(ppu), outlinePixels(ppu));
    if (texture_ == kNoTexture)
        return;

    // Dividing by the clamped pixel size keeps the world size right at any scale: size 0.5 at 50
    // pixels makes a 200 pixel raster 2 units wide.
    float unit = size_ / static_cast<float>(rasterPixels_); // world units per raster pixel
    float w = width_ * unit, h = height_ * unit;
    float x0 = align_ == TextAlignment::Left ? 0 : (align_ == TextAlignment::Right ? -w : -w * 0.5f);
    float y0 = valign_ == TextVerticalAlignment::Bottom ? 0
               : valign_ == TextVerticalAlignment::Top  ? -h
                                                        : -h * 0.5f;
    Mat4 model = transform().localToWorld();
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    auto quad = [&](TextureId tex, Color c) {
        WorldVertex v[4] = {
            {{x0, y0, 0}, c, {0, 1}},
            {{x0, y0 + h, 0}, c, {0, 0}},
            {{x0 + w, y0 + h, 0}, c, {1, 0}},
            {{x0 + w, y0, 0}, c, {1, 1}},
        };
        ctx.drawWorldMesh(tex, v, 4, kQuad, 6, model, blendMode());
    };
    // The outline goes first so the glyphs cover its middle, and its alpha is multiplied by the
    // text's so both fade together.
    if (outlineTexture_ != kNoTexture) {
        Color oc = outlineColor_;
        oc.a *= color_.a;
        quad(outlineTexture_, oc);
    }
    quad(texture_, color_);
}

} // namespace platform
