/*
 * Turns strings into textures and keeps them for reuse. get() builds a key from everything that
 * affects the pixels, rasterises on a miss and stamps the entry with the current frame; endFrame()
 * advances that frame count and frees entries left unused too long, so it has to be called once
 * per frame. measure() and lineHeight() ask the device directly and never touch the cached
 * textures. All of them choose the font through fontFileFor(), so measured and drawn text use the
 * same file.
 */
#include "platform/engine/TextCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace platform {

namespace {

// True when every code point is in a Latin block DejaVu covers well (up to Latin Extended-B, plus
// general punctuation and currency signs).
bool latinOnly(std::string_view s)
{
    // Decodes UTF-8 by hand: bytes C3 A9 give (3 << 6) | 0x29 = 0xE9, which passes. Four-byte
    // sequences, stray continuation bytes and sequences cut off at the end count as not Latin.
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        std::uint32_t cp = 0;
        int n = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 6 && i + 1 < s.size()) {
            cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
            n = 2;
        } else if ((c >> 4) == 14 && i + 2 < s.size()) {
            cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                 (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
            n = 3;
        } else {
            return false;
        }
        if (cp > 0x24F && !(cp >= 0x2000 && cp <= 0x20CF))
            return false;
        i += static_cast<std::size_t>(n);
    }
    return true;
}

// Rounds each channel to 8 bits, red in the top byte, so colours that differ by less than that
// share one cache entry; 0.5 becomes 128.
std::uint32_t packColor(Color c)
{
    auto b = [](float v) { return static_cast<std::uint32_t>(clamp01(v) * 255.0f + 0.5f); };
    return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}

} // namespace

TextCache::TextCache(RenderDevice* device) : device_(device)
{
    std::error_code ec;
    latinPresent_ = std::filesystem::exists(kLatinFont, ec);
    if (latinPresent_)
        faces_["bold"] = std::filesystem::exists(kLatinBoldFont, ec) ? kLatinBoldFont : kLatinFont;
}

// Destroys the cached textures through the device, which must therefore outlive the cache.
TextCache::~TextCache()
{
    if (device_ != nullptr)
        for (auto& [key, e] : entries_)
            device_->destroyTexture(e.raster.texture);
}

void TextCache::registerFace(const std::string& name, const std::string& file)
{
    faces_[name] = file;
}

// A face that is not registered is taken as a font file path. That result refers to path_, which
// the next such call overwrites, so copy it if it must last.
const std::string& TextCache::fontFileFor(std::string_view face, std::string_view text)
{
    static const std::string latinFile(kLatinFont), cjkFile(kCjkFont);
    bool latin = latinOnly(text);
    if (face.empty() || face == "default")
        return latin && latinPresent_ ? latinFile : cjkFile;
    for (const auto& [name, file] : faces_)
        if (name == face) {
            // A Latin face cannot show CJK text.
            if (!latin && (file == kLatinFont || file == kLatinBoldFont))
                return cjkFile;
            return file;
        }
    path_.assign(face);
    return path_;
}

bool TextCache::rasterise(std::string_view face, int pixelSize, std::string_view text, Color color,
                          int outline, Color outlineColor, TextRaster& out)
{
    if (device_ == nullptr || text.empty() || pixelSize <= 0)
        return false;
    TextStyle style;
    style.fontFile = fontFileFor(face, text);
    style.pixelSize = pixelSize;
    style.color = color;
    style.outline = outline;
    style.outlineColor = outlineColor;
    text_.assign(text);
    if (!device_->renderText(style, text_, image_))
        return false;
    TextureId t = device_->createTexture(image_.width, image_.height, image_.rgba.data());
    if (t == kNoTexture)
        return false;
    // Counted only once the texture exists; the failures above leave both the counter and out
    // untouched.
    ++rasterCount_;
    out.texture = t;
    out.width = image_.width;
    out.height = image_.height;
    out.outline = outline;
    out.ascent = device_->fontAscent(style.fontFile, pixelSize);
    return true;
}

// The returned raster belongs to the cache, and endFrame() may destroy it once it has gone unused.
// A failed rasterisation stores nothing, so the next call tries again.
const TextRaster* TextCache::get(std::string_view face, int pixelSize, std::string_view text, Color color,
                                 int outline, Color outlineColor)
{
    if (device_ == nullptr || text.empty() || pixelSize <= 0)
        return nullptr;
    char head[64];
    // Without an outline its colour is written as 0, so calls that differ only in that unused
    // colour share an entry. Size 24 in opaque white starts the key with
    // "24|0|ffffffff|00000000|".
    std::snprintf(head, sizeof head, "%d|%d|%08x|%08x|", pixelSize, outline, packColor(color),
                  outline > 0 ? packColor(outlineColor) : 0u);
    key_.assign(head);
    key_.append(face);
    key_.push_back('|');
    key_.append(text);
    auto it = entries_.find(key_);
    if (it == entries_.end()) {
        Entry e;
        if (!rasterise(face, pixelSize, text, color, outline, outlineColor, e.raster))
            return nullptr;
        it = entries_.emplace(key_, e).first;
    }
    it->second.lastUsed = frame_;
    return &it->second.raster;
}

Vec2 TextCache::measure(std::string_view face, float pixelSize, std::string_view text)
{
    int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
    // Without a device, or when measuring fails, the size is estimated from the byte count: 5
    // bytes at size 20 give 55 by 24.
    if (device_ == nullptr)
        return {0.55f * pixelSize * static_cast<float>(text.size()), pixelSize * 1.2f};
    int w = 0, h = 0;
    const std::string& file = fontFileFor(face, text);
    text_.assign(text);
    if (!device_->measureText(file, px, text_, w, h))
        return {0.55f * pixelSize * static_cast<float>(text.size()), pixelSize * 1.2f};
    // Sizes are measured at whole pixel sizes; scale to the fractional one asked for.
    float k = pixelSize / static_cast<float>(px);
    // For size 18.4 the text is measured at 18, so a width of 90 becomes 92.
    return {w * k, h * k};
}

float TextCache::lineHeight(std::string_view face, float pixelSize)
{
    int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
    if (device_ == nullptr)
        return pixelSize * 1.2f;
    return device_->fontLineSkip(fontFileFor(face, ""), px) * pixelSize / static_cast<float>(px);
}

void TextCache::endFrame()
{
    ++frame_;
    // Sweeps only every 30th frame, so an entry may stay a little past kKeepFrames.
    if (frame_ % 30 != 0)
        return;
    expired_.clear();
    for (auto& [key, e] : entries_)
        if (frame_ - e.lastUsed > kKeepFrames)
            expired_.push_back(key);
    // Erasing happens in a second pass because removing an entry inside the loop above would
    // invalidate its iterator.
    for (const std::string& key : expired_) {
        auto it = entries_.find(key);
        if (device_ != nullptr)
            device_->destroyTexture(it->second.raster.texture);
        entries_.erase(it);
    }
}

} // namespace platform
