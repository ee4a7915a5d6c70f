// Lines composed from cached glyphs are the very pixels SDL_ttf renders for them: every text of the
// four shipped dictionaries and the numbers play shows, in the face the game picks for it, plain and
// outlined, opaque and translucent. Lines the cache declines are left to SDL_ttf.
#include "platform/backend/SdlGlyphCache.h"
#include "platform/engine/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

std::string unescape(std::string s)
{
    // The ampersand comes last so that text is unescaped only once: "&amp;lt;" becomes "&lt;" and
    // stays so. If it came first, the result would be "<".
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (auto [from, to] : entities)
        for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + 1))
            s.replace(at, std::strlen(from), to);
    return s;
}

// Every line of every dictionary value, and the numbers of play.
std::vector<std::string> shippedLines()
{
    std::vector<std::string> lines = {"0", "1234567890", "+120", "x3", "01:23", "12,340", "99+"};
    const std::filesystem::path root =
        std::filesystem::path(MARBLE_SOURCE_ASSETS) / "GameMain" / "Localization";
    // The group takes everything up to the next double quote, so a quote within a value has to be
    // written as an entity.
    const std::regex value("Value=\"([^\"]*)\"");
    for (const char* language : {"en-us", "zh-cn", "zh-tw", "ko-kr"}) {
        std::ifstream in(root / language / "Dictionaries" / "Default.xml");
        std::stringstream text;
        text << in.rdbuf();
        // The regex iterators point into this string, so it needs a name and must outlive the
        // loop. A file that does not open gives an empty string and adds no lines.
        const std::string xml = text.str();
        for (std::sregex_iterator it(xml.begin(), xml.end(), value), end; it != end; ++it) {
            // Splitting comes after unescaping, and empty lines are dropped, so each entry is one
            // line to render.
            std::stringstream parts(unescape((*it)[1].str()));
            for (std::string line; std::getline(parts, line);)
                if (!line.empty())
                    lines.push_back(line);
        }
    }
    return lines;
}

// SDL_ttf's own line, as the render device draws it when the cache declines.
bool referenceLine(TTF_Font* fill, SDL_Color color, TTF_Font* wide, int outline, SDL_Color outlineColor,
                   const std::string& text, Image& out)
{
    SDL_Surface* line = TTF_RenderUTF8_Blended(fill, text.c_str(), color);
    if (line == nullptr)
        return false;
    // The outlined face renders a line that is wider by the outline on each side, so the fill goes
    // in at (outline, outline) to sit in the middle of it. Blend mode mixes the fill's soft edges
    // with the outline instead of overwriting it.
    if (wide != nullptr) {
        SDL_Surface* back = TTF_RenderUTF8_Blended(wide, text.c_str(), outlineColor);
        SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
        SDL_Rect at{outline, outline, line->w, line->h};
        SDL_BlitSurface(line, nullptr, back, &at);
        SDL_FreeSurface(line);
        line = back;
    }
    out.resize(line->w, line->h);
    for (int y = 0; y < line->h; ++y)
        for (int x = 0; x < line->w; ++x) {
            Uint8 r, g, b, a;
            // Rows are stepped by pitch, in bytes, because a surface row may be longer than its
            // pixels. SDL_GetRGBA sorts out the channel order, so the copy is plain RGBA.
            SDL_GetRGBA(
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(line->pixels) + y * line->pitch)[x],
                line->format, &r, &g, &b, &a);
            std::uint8_t* p = out.pixel(x, y);
            p[0] = r, p[1] = g, p[2] = b, p[3] = a;
        }
    SDL_FreeSurface(line);
    return true;
}

} // namespace

TEST(SdlGlyphCache, LinesAreSdlTtfsOwnPixelsForEveryShippedText)
{
    if (!std::filesystem::exists(TextCache::kCjkFont) || !std::filesystem::exists(TextCache::kLatinFont))
        GTEST_SKIP() << "the game's fonts are not installed";
    ASSERT_EQ(TTF_Init(), 0);
    const std::vector<std::string> lines = shippedLines();
    ASSERT_GT(lines.size(), 300u);
    TextCache faces(nullptr);
    struct Case
    {
        int size, outline;
        SDL_Color color;
    };
    const Case cases[] = {
        {22, 0, {255, 255, 255, 255}}, {30, 3, {250, 210, 60, 255}}, {26, 0, {40, 90, 200, 150}}};
    // Counted over the three cases together. The final check wants more than twenty composed lines
    // for each declined one: with 10 declined, at least 201 composed.
    int composed = 0, declined = 0;
    for (const Case& c : cases) {
        SdlGlyphCache cache;
        std::vector<TTF_Font*> opened;
        // The outline is a setting of the opened font, so the fill and the outline need separate
        // handles of the same file. Failed opens are recorded too, which is why the cleanup tests
        // for null.
        auto open = [&](const std::string& file, int outline) {
            TTF_Font* f = TTF_OpenFontIndex(file.c_str(), c.size, 0);
            if (f != nullptr && outline > 0)
                TTF_SetFontOutline(f, outline);
            opened.push_back(f);
            return f;
        };
        const std::string files[] = {TextCache::kLatinFont, TextCache::kCjkFont};
        // Index 0 is the Latin face and 1 the CJK face in files, fills and wides alike; f below
        // picks from all three together.
        TTF_Font* fills[2] = {open(files[0], 0), open(files[1], 0)};
        // Null means no outline, and referenceLine then returns the fill alone.
        TTF_Font* wides[2] = {c.outline > 0 ? open(files[0], c.outline) : nullptr,
                              c.outline > 0 ? open(files[1], c.outline) : nullptr};
        const SDL_Color outlineColor{20, 10, 0, 255};
        for (const std::string& line : lines) {
            const int f = faces.fontFileFor("", line) == TextCache::kLatinFont ? 0 : 1;
            Image mine, theirs;
            if (!cache.render(files[f], fills[f], {c.color.r, c.color.g, c.color.b, c.color.a}, wides[f],
                              c.outline, {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a},
                              line, mine)) {
                ++declined;
                continue;
            }
            ++composed;
            ASSERT_TRUE(referenceLine(fills[f], c.color, wides[f], c.outline, outlineColor, line, theirs))
                << line;
            // Sizes are checked first and end the test if they differ, since the bytes can only be
            // compared pixel for pixel in images of the same shape.
            ASSERT_EQ(mine.width, theirs.width) << line << " at " << c.size;
            ASSERT_EQ(mine.height, theirs.height) << line << " at " << c.size;
            EXPECT_EQ(mine.rgba, theirs.rgba) << line << " at " << c.size;
            int w = 0, h = 0, tw = 0, th = 0;
            // Measuring has to agree with SDL_ttf's own size for the fill face, without the
            // outline.
            ASSERT_TRUE(cache.measure(files[f], fills[f], line, w, h));
            TTF_SizeUTF8(fills[f], line.c_str(), &tw, &th);
            EXPECT_EQ(w, tw) << line;
            EXPECT_EQ(h, th) << line;
        }
        for (TTF_Font* f : opened)
            if (f != nullptr) {
                // The cache is told while the handle is still open; after TTF_CloseFont the
                // pointer no longer names a font.
                cache.forget(f);
                TTF_CloseFont(f);
            }
    }
    // Nearly everything is composed; what is declined is drawn by SDL_ttf as before.
    EXPECT_GT(composed, 20 * declined);
    // Must come after the loop has closed the fonts of each case, as they belong to the library
    // that ends here.
    TTF_Quit();
}
