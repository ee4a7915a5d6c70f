/*
 * Turns lines of text into textures and keeps them between frames. get() builds a key from all
 * that shapes a line's look; on a miss renderLine() draws into the shared image_ and upload() puts
 * that picture on the texture of a spare or new entry. endFrame() counts frames and moves entries
 * long undrawn to spare_, whose textures later misses write over. The style, text, key and picture
 * are scratch members reused by each call, so a drawn picture must be uploaded before the next one
 * is rendered.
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
    // Decodes UTF-8 by the lead byte: C3 A9 gives (3 << 6) | 0x29 = 0xE9, which is within the
    // Latin range.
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
            // Four-byte characters, stray continuation bytes and sequences cut short at the end
            // all count as not Latin.
            return false;
        }
        if (cp > 0x24F && !(cp >= 0x2000 && cp <= 0x20CF))
            return false;
        i += static_cast<std::size_t>(n);
    }
    return true;
}

// Each channel is clamped and rounded to a byte, red highest: 0.5 becomes 128. Colours that round
// alike therefore share a cache entry.
std::uint32_t packColor(Color c)
{
    auto b = [](float v) { return static_cast<std::uint32_t>(clamp01(v) * 255.0f + 0.5f); };
    return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}

} // namespace

TextCache::TextCache(RenderDevice* device) : device_(device)
{
    // With an error code, exists() answers false on a file system error instead of throwing.
    std::error_code ec;
    latinPresent_ = std::filesystem::exists(kLatinFont, ec);
    if (latinPresent_)
        faces_["bold"] = std::filesystem::exists(kLatinBoldFont, ec) ? kLatinBoldFont : kLatinFont;
    spare_.reserve(kSpareLines);
}

TextCache::~TextCache()
{
    if (device_ != nullptr) {
        for (auto& [key, e] : entries_)
            device_->destroyTexture(e.raster.texture);
        // Spare nodes have been taken out of entries_, so the loop above does not reach their
        // textures.
        for (auto& node : spare_)
            device_->destroyTexture(node.mapped().raster.texture);
    }
}

void TextCache::registerFace(const std::string& name, const std::string& file)
{
    faces_[name] = file;
}

// The reference may be to path_, which the next call with an unregistered face overwrites. Such a
// face is taken as a font file path itself.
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
    int ascent = 0;
    // The line gets a texture outside entries_ and spare_, so neither endFrame() nor the
    // destructor frees it.
    out.texture = kNoTexture;
    return renderLine(face, pixelSize, text, color, outline, outlineColor, ascent) &&
           upload(out, outline, ascent);
}

void TextCache::prepare(std::string_view face, int pixelSize, int outline)
{
    int ascent = 0;
    renderLine(face, pixelSize, "0123456789", Color::white(), outline, Color::white(), ascent);
    // Must follow renderLine(), which leaves the chosen font in style_.fontFile.
    if (device_ != nullptr && pixelSize > 0)
        device_->fontLineSkip(style_.fontFile, pixelSize);
}

// Leaves the picture in image_ and touches no texture, so get() can learn the line's size before
// it picks a spare. ascent is set only on success.
bool TextCache::renderLine(std::string_view face, int pixelSize, std::string_view text, Color color,
                           int outline, Color outlineColor, int& ascent)
{
    if (device_ == nullptr || text.empty() || pixelSize <= 0)
        return false;
    // A kept style: its font path keeps its room.
    style_.fontFile = fontFileFor(face, text);
    style_.pixelSize = pixelSize;
    style_.color = color;
    style_.outline = outline;
    style_.outlineColor = outlineColor;
    text_.assign(text);
    if (!device_->renderText(style_, text_, image_))
        return false;
    ascent = device_->fontAscent(style_.fontFile, pixelSize);
    return true;
}

bool TextCache::upload(TextRaster& out, int outline, int ascent)
{
    // The line's texture takes the new text in place when it has the size or the room for it.
    if (!device_->uploadPicture(out.texture, image_.width, image_.height, image_.rgba.data()))
        return false;
    ++rasterCount_;
    out.width = image_.width;
    out.height = image_.height;
    out.outline = outline;
    out.ascent = ascent;
    return true;
}

const TextRaster* TextCache::get(std::string_view face, int pixelSize, std::string_view text, Color color,
                                 int outline, Color outlineColor)
{
    if (device_ == nullptr || text.empty() || pixelSize <= 0)
        return nullptr;
    char head[64];
    // White text at 32 px without an outline starts "32|0|ffffffff|00000000|". The outline colour
    // is zeroed when there is no outline, so lines differing only in it share one entry.
    std::snprintf(head, sizeof head, "%d|%d|%08x|%08x|", pixelSize, outline, packColor(color),
                  outline > 0 ? packColor(outlineColor) : 0u);
    key_.assign(head);
    key_.append(face);
    key_.push_back('|');
    key_.append(text);
    auto it = entries_.find(key_);
    if (it == entries_.end()) {
        int ascent = 0;
        if (!renderLine(face, pixelSize, text, color, outline, outlineColor, ascent))
            return nullptr;
        // A spare line whose texture has this size, else the newest of about this size or bigger (its
        // texture may take the line in place), else the newest spare, else a new entry.
        Entries::node_type node;
        if (!spare_.empty()) {
            const int w = image_.width, h = image_.height;
            auto pick = std::find_if(spare_.rbegin(), spare_.rend(), [w, h](const Entries::node_type& n) {
                return n.mapped().raster.width == w && n.mapped().raster.height == h;
            });
            if (pick == spare_.rend())
                pick = std::find_if(spare_.rbegin(), spare_.rend(), [w, h](const Entries::node_type& n) {
                    const TextRaster& r = n.mapped().raster;
                    return r.height == h && r.width >= w - w / 8 && r.width <= w * 2;
                });
            // base() of a reverse iterator points one past the element found, hence prev().
            auto at = pick != spare_.rend() ? std::prev(pick.base()) : std::prev(spare_.end());
            node = std::move(*at);
            spare_.erase(at);
        } else {
            // Extracting the new entry at once gives a node outside the map, so both branches go
            // on alike and a failed upload leaves no empty entry behind.
            node = entries_.extract(entries_.emplace(key_, Entry{}).first);
        }
        if (!upload(node.mapped().raster, outline, ascent)) {
            // Dropping the node would lose track of its texture, so it goes back to the spares.
            if (node.mapped().raster.texture != kNoTexture)
                keepSpare(std::move(node));
            return nullptr;
        }
        // A reused node still has its old line's key, which can be changed only while it is out of
        // the map. The lookup above missed, so the insert finds no duplicate.
        node.key() = key_;
        it = entries_.insert(std::move(node)).position;
    }
    it->second.lastUsed = frame_;
    return &it->second.raster;
}

Vec2 TextCache::measure(std::string_view face, float pixelSize, std::string_view text)
{
    int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
    // Without a device the size is estimated from the byte count: four ASCII characters at 20 px
    // give 44 by 24.
    if (device_ == nullptr)
        return {0.55f * pixelSize * static_cast<float>(text.size()), pixelSize * 1.2f};
    int w = 0, h = 0;
    const std::string& file = fontFileFor(face, text);
    text_.assign(text);
    if (!device_->measureText(file, px, text_, w, h))
        return {0.55f * pixelSize * static_cast<float>(text.size()), pixelSize * 1.2f};
    // Sizes are measured at whole pixel sizes; scale to the fractional one asked for.
    float k = pixelSize / static_cast<float>(px);
    // For 20.4 px the text is measured at 20 and scaled by 1.02.
    return {w * k, h * k};
}

float TextCache::lineHeight(std::string_view face, float pixelSize)
{
    int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
    if (device_ == nullptr)
        return pixelSize * 1.2f;
    // The empty text counts as Latin, so the default face gives the Latin font's line height when
    // that font is present.
    return device_->fontLineSkip(fontFileFor(face, ""), px) * pixelSize / static_cast<float>(px);
}

void TextCache::endFrame()
{
    ++frame_;
    // Sweeps every 30th frame, so an entry may outstay kKeepFrames by up to 30 frames.
    if (frame_ % 30 != 0)
        return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Taken first, because extract() invalidates the iterator to the entry it removes.
        auto next = std::next(it);
        if (frame_ - it->second.lastUsed > kKeepFrames)
            keepSpare(entries_.extract(it));
        it = next;
    }
}

void TextCache::keepSpare(Entries::node_type node)
{
    // The texture most likely to be used again is the one of the line just gone: the oldest spare
    // makes room.
    if (spare_.size() >= kSpareLines) {
        // Erasing the node does not release the device's texture, so that is done first.
        if (device_ != nullptr)
            device_->destroyTexture(spare_.front().mapped().raster.texture);
        spare_.erase(spare_.begin());
    }
    spare_.push_back(std::move(node));
}

} // namespace platform
