#pragma once
// Lines of text composed from glyphs rasterised once per face (a face is a font at a size and
// outline), placed and blended as SDL_ttf places and blends them: its advances, the glyph cells it
// renders, coverage or-ed into the line, the fill blitted over the outline. A line that changes
// every frame (a score, a timer) then costs no rasterising and no allocation once its glyphs are
// known. SDL_ttf shapes its lines; where shaping would move glyphs (a face whose Latin pairs it
// kerns, text with letters in such a face, a glyph SDL_ttf cannot render alone) the cache declines
// and the caller lets SDL_ttf draw the line.
#include "platform/engine/RenderDevice.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace platform {

class SdlGlyphCache
{
public:
    SdlGlyphCache() = default;
    ~SdlGlyphCache();
    SdlGlyphCache(const SdlGlyphCache&) = delete;
    SdlGlyphCache& operator=(const SdlGlyphCache&) = delete;

    struct Rgba
    {
        std::uint8_t r = 255, g = 255, b = 255, a = 255;
    };
    // One line in `fill` (and, with `outlined`, widened by `outlinePx` behind it): the pixels SDL_ttf's
    // blended rendering gives. False when the cache cannot lay the line out as SDL_ttf would.
    // `file` is the fonts' file: whether SDL_ttf kerns its letters is found once per file.
    bool render(const std::string& file, TTF_Font* fill, Rgba color, TTF_Font* outlined, int outlinePx,
                Rgba outlineColor, std::string_view utf8, Image& out);
    // The size SDL_ttf reports for the line; false as above.
    bool measure(const std::string& file, TTF_Font* font, std::string_view utf8, int& width, int& height);
    // Forgets a face about to be closed.
    void forget(TTF_Font* font);

private:
    struct Glyph
    {
        bool drawable = false;
        int cellLeft = 0; // the rendered cell's left edge from the pen
        int advance = 0;
        int width = 0, height = 0;
        std::vector<std::uint8_t> coverage; // width * height
    };
    struct Face
    {
        TTF_Font* font = nullptr;
        bool kernsLetters = false;
        std::unordered_map<std::uint32_t, Glyph> glyphs;
    };
    struct Placed
    {
        const Glyph* glyph;
        int x;
    };

    Face& face(const std::string& file, TTF_Font* font);
    // Whether SDL_ttf's shaping moves Latin pairs in the file's faces (probed at one size).
    bool kernsLetters(const std::string& file);
    const Glyph& glyph(Face& face, std::uint32_t codePoint);
    // Places the line's glyphs in run_; its size in pixels. False when it cannot.
    bool layout(Face& face, std::string_view utf8, int& width, int& height);
    // The run into the top-left width x height of `target` (grown when too small).
    bool compose(SDL_Surface*& target, int width, int height, Rgba color);

    std::deque<Face> faces_; // a deque: a face stays where it is while another is added
    struct FileKerning
    {
        std::string file;
        bool kerns = false;
    };
    std::vector<FileKerning> kerning_;
    std::vector<Placed> run_;
    SDL_Surface* fill_ = nullptr;
    SDL_Surface* back_ = nullptr;
};

} // namespace platform
