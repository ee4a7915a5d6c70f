/*
 * Builds images of single text lines from glyph masks rasterised once per font, instead of shaping
 * and rasterising the whole line each time. face() finds or makes a font's cache, layout() places
 * the glyphs of a line in run_, and compose() paints run_ onto a scratch surface that is kept for
 * reuse. Since run_ is shared, each compose() must follow the layout() it belongs to. Lines that
 * cannot be matched by plain advances, such as letters in a kerned face, are refused with false.
 * render() lays the fill over an optional outline and copies the result out.
 */
#include "platform/backend/SdlGlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// The next code point of UTF-8 text; false at the end or on a broken sequence.
bool nextCodePoint(std::string_view s, std::size_t& i, std::uint32_t& cp)
{
    if (i >= s.size())
        return false;
    const auto lead = static_cast<unsigned char>(s[i]);
    int extra = 0;
    if (lead < 0x80) {
        cp = lead;
    } else if ((lead >> 5) == 0x6) {
        cp = lead & 0x1Fu;
        extra = 1;
    } else if ((lead >> 4) == 0xE) {
        cp = lead & 0x0Fu;
        extra = 2;
    } else if ((lead >> 3) == 0x1E) {
        cp = lead & 0x07u;
        extra = 3;
    } else {
        return false;
    }
    // All continuation bytes must lie inside the text: a two-byte lead as the last byte is refused
    // instead of read past the end.
    if (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size())
        return false;
    for (int k = 1; k <= extra; ++k) {
        const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((c >> 6) != 0x2)
            return false;
        // Each continuation byte adds six bits: for C3 A9 the lead gives 3, and (3 << 6) | 0x29 is
        // 0xE9.
        cp = (cp << 6) | (c & 0x3Fu);
    }
    // Advanced only on success, so a refused sequence leaves i where it was.
    i += static_cast<std::size_t>(extra) + 1;
    return true;
}

bool isLetter(std::uint32_t cp)
{
    return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= 0xC0 && cp <= 0x24F);
}

// Pairs a kerning shaper moves in most Latin faces.
const char* const kKernProbes[] = {"AV", "To", "Ty", "Wa", "LT", "Yo", "ct", "rv", "P.", "y,"};

constexpr const char* kNumberGlyphs = "0123456789+-x:/%.,";

// A surface larger than needed also fits, so its users must keep to the line's own width and
// height.
bool fits(SDL_Surface* s, int width, int height)
{
    return s != nullptr && s->w >= width && s->h >= height;
}

} // namespace

SdlGlyphCache::~SdlGlyphCache()
{
    if (fill_ != nullptr)
        SDL_FreeSurface(fill_);
    if (back_ != nullptr)
        SDL_FreeSurface(back_);
}

// Faces are found by font pointer alone. One left here after its font is closed could hand old
// glyphs to a new font that gets the same address.
void SdlGlyphCache::forget(TTF_Font* font)
{
    faces_.erase(
        std::remove_if(faces_.begin(), faces_.end(), [font](const Face& f) { return f.font == font; }),
        faces_.end());
}

SdlGlyphCache::Face& SdlGlyphCache::face(const std::string& file, TTF_Font* font)
{
    for (Face& f : faces_)
        if (f.font == font)
            return f;
    const bool kerns = kernsLetters(file);
    faces_.push_back(Face{});
    Face& f = faces_.back();
    f.font = font;
    f.kernsLetters = kerns;
    // What changes in a label from frame to frame is mostly a number (a score, a timer, a count):
    // its glyphs are made with the face, so a number first shown in play rasterises nothing.
    for (const char* c = kNumberGlyphs; *c != 0; ++c)
        glyph(f, static_cast<unsigned char>(*c));
    return f;
}

// The answer is kept per file, so the same file opened at several sizes is probed once.
bool SdlGlyphCache::kernsLetters(const std::string& file)
{
    for (const FileKerning& k : kerning_)
        if (k.file == file)
            return k.kerns;
    // Probed at a size where kerning shows: a pair SDL_ttf sets narrower or wider than the glyphs'
    // own advances says the shaper kerns this face.
    bool kerns = true;
    // A file that cannot be opened keeps the answer true, so its letters are refused rather than
    // placed wrongly.
    if (TTF_Font* probe = TTF_OpenFontIndex(file.c_str(), 48, 0)) {
        Face f;
        f.font = probe;
        kerns = false;
        for (const char* pair : kKernProbes) {
            int shaped = 0, h = 0, placed = 0;
            // If the advances of "AV" add up to 60 but SDL_ttf measures 57, the face kerns. A pair
            // that cannot be measured or laid out counts as kerning too.
            if (TTF_SizeUTF8(probe, pair, &shaped, &h) != 0 || !layout(f, pair, placed, h) ||
                placed != shaped) {
                kerns = true;
                break;
            }
        }
        // run_ points at glyphs owned by the local f, which is about to go out of scope.
        run_.clear();
        TTF_CloseFont(probe);
    }
    kerning_.push_back({file, kerns});
    return kerns;
}

const SdlGlyphCache::Glyph& SdlGlyphCache::glyph(Face& face, std::uint32_t codePoint)
{
    auto it = face.glyphs.find(codePoint);
    if (it != face.glyphs.end())
        return it->second;
    // The entry is stored before rasterising, so a glyph that fails is remembered as not drawable
    // and is not tried again.
    Glyph& g = face.glyphs[codePoint];
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(face.font, codePoint, &minx, &maxx, &miny, &maxy, &advance) != 0)
        return g;
    // Rendered in white, so only the alpha matters; one mask then serves every text colour.
    SDL_Surface* cell = TTF_RenderGlyph32_Blended(face.font, codePoint, SDL_Color{255, 255, 255, 255});
    if (cell == nullptr)
        return g;
    SDL_Surface* argb = cell->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? cell
                            : SDL_ConvertSurfaceFormat(cell, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb != nullptr) {
        // A glyph reaching left of the pen, say minx -2, has its cell moved 2 to the left; a
        // positive minx counts as 0.
        g.cellLeft = std::min(0, minx);
        g.advance = advance;
        g.width = argb->w;
        g.height = argb->h;
        g.coverage.resize(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height));
        SDL_LockSurface(argb);
        for (int y = 0; y < g.height; ++y) {
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < g.width; ++x)
                g.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) +
                           static_cast<std::size_t>(x)] = static_cast<std::uint8_t>(row[x] >> 24);
        }
        SDL_UnlockSurface(argb);
        g.drawable = true;
        // The conversion made a second surface only if the format differed; without this test the
        // same surface would be freed twice.
        if (argb != cell)
            SDL_FreeSurface(argb);
    }
    SDL_FreeSurface(cell);
    return g;
}

// Width spans the cells, not the advances. A glyph with cellLeft -2, width 12 and advance 10, then
// one with cellLeft 0 and width 9, land at -2 and 10; left is -2 and right 19, so the width is 21
// and they shift to 0 and 12. Empty text gives false.
bool SdlGlyphCache::layout(Face& face, std::string_view utf8, int& width, int& height)
{
    run_.clear();
    int pen = 0, left = 0, right = 0;
    height = 0;
    std::uint32_t cp = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        if (!nextCodePoint(utf8, i, cp))
            return false;
        if (face.kernsLetters && isLetter(cp))
            return false;
        const Glyph& g = glyph(face, cp);
        if (!g.drawable)
            return false;
        const int x = pen + g.cellLeft;
        run_.push_back({&g, x});
        left = std::min(left, x);
        right = std::max(right, x + g.width);
        height = std::max(height, g.height);
        pen += g.advance;
    }
    if (run_.empty())
        return false;
    // Moves the leftmost cell to 0, because compose() uses x directly as a pixel offset and a
    // negative one would write before the row.
    for (Placed& p : run_)
        p.x -= left;
    width = right - left;
    return width > 0 && height > 0;
}

bool SdlGlyphCache::compose(SDL_Surface*& target, int width, int height, Rgba color)
{
    // Starting from nothing, a 100x20 line gets a 133x28 surface. Taking the larger of old and new
    // keeps one dimension from shrinking while the other grows.
    if (!fits(target, width, height)) {
        // Grown with room to spare, so a few longer lines do not make it again.
        const int w = std::max(width, target != nullptr ? target->w : 0) * 5 / 4 + 8;
        const int h = std::max(height, target != nullptr ? target->h : 0) + 8;
        if (target != nullptr)
            SDL_FreeSurface(target);
        target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (target == nullptr)
            return false;
    }
    // The alpha bits are 0, so the fill below clears old glyphs yet leaves the text colour under
    // transparent pixels, which avoids dark fringes when the image is scaled.
    const Uint32 rgb = (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | Uint32{color.b};
    SDL_LockSurface(target);
    auto* base = static_cast<Uint8*>(target->pixels);
    for (int y = 0; y < height; ++y)
        std::fill_n(reinterpret_cast<Uint32*>(base + y * target->pitch), width, rgb);
    for (const Placed& p : run_) {
        const Glyph& g = *p.glyph;
        for (int y = 0; y < g.height; ++y) {
            auto* row = reinterpret_cast<Uint32*>(base + y * target->pitch) + p.x;
            const std::uint8_t* cov =
                g.coverage.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width);
            // Coverage is scaled by the colour's alpha: 128 * 128 / 255 gives 64. Where
            // neighbouring cells overlap, OR keeps the earlier glyph's alpha instead of
            // overwriting it.
            for (int x = 0; x < g.width; ++x)
                if (cov[x] != 0)
                    row[x] |= Uint32{static_cast<std::uint8_t>(cov[x] * color.a / 255)} << 24;
        }
    }
    SDL_UnlockSurface(target);
    return true;
}

bool SdlGlyphCache::measure(const std::string& file, TTF_Font* font, std::string_view utf8, int& width,
                            int& height)
{
    return font != nullptr && layout(face(file, font), utf8, width, height);
}

bool SdlGlyphCache::render(const std::string& file, TTF_Font* fill, Rgba color, TTF_Font* outlined,
                           int outlinePx, Rgba outlineColor, std::string_view utf8, Image& out)
{
    if (fill == nullptr)
        return false;
    Face& fillFace = face(file, fill);
    Face* wideFace = outlined != nullptr && outlinePx > 0 ? &face(file, outlined) : nullptr;
    int w = 0, h = 0, bw = 0, bh = 0;
    // Both faces must take the line before anything is drawn.
    if (wideFace != nullptr && !layout(*wideFace, utf8, bw, bh))
        return false;
    // Has to come before the fill face's layout(), which replaces run_.
    if (wideFace != nullptr && !compose(back_, bw, bh, outlineColor))
        return false;
    if (!layout(fillFace, utf8, w, h) || !compose(fill_, w, h, color))
        return false;
    SDL_Surface* result = fill_;
    int rw = w, rh = h;
    if (wideFace != nullptr) {
        SDL_SetSurfaceBlendMode(fill_, SDL_BLENDMODE_BLEND);
        // back_ and fill_ may be larger than this line and hold pixels of earlier ones, so both
        // sides of the blit are limited to the line's size.
        SDL_Rect clip{0, 0, bw, bh};
        SDL_SetClipRect(back_, &clip);
        SDL_Rect from{0, 0, w, h};
        // The outlined glyphs are wider by outlinePx on each side, so the fill moves right and
        // down by that much to sit in their middle.
        SDL_Rect at{outlinePx, outlinePx, w, h};
        SDL_BlitSurface(fill_, &from, back_, &at);
        result = back_;
        rw = bw;
        rh = bh;
    }
    // out is first touched here, so a refused line leaves the caller's image as it was.
    out.resize(rw, rh);
    SDL_LockSurface(result);
    for (int y = 0; y < rh; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(result->pixels) + y * result->pitch);
        std::uint8_t* px = out.pixel(0, y);
        for (int x = 0; x < rw; ++x, px += 4) {
            const Uint32 v = row[x];
            // Reorders ARGB into R, G, B, A bytes: 0x80FF4020 becomes FF 40 20 80.
            px[0] = static_cast<std::uint8_t>(v >> 16);
            px[1] = static_cast<std::uint8_t>(v >> 8);
            px[2] = static_cast<std::uint8_t>(v);
            px[3] = static_cast<std::uint8_t>(v >> 24);
        }
    }
    SDL_UnlockSurface(result);
    return true;
}

} // namespace platform
