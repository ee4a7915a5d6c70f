// svg_preview: rasterises SVG sprites through SDL2_image (the same nanosvg path the game uses) and
// writes them side by side into one PNG contact sheet, so art can be judged as the game will draw it.
//
//   svg_preview -o sheet.png [--cell N] [--cols N] [--scale F] [--bg checker|dark|light|RRGGBB]
//               [--tile N] [--sphere N] [--label] FILE_OR_DIR...
//
//   --cell N    fit every sprite into an N x N cell (default 160)
//   --scale F   draw each sprite at its own width/height times F instead of fitting it to the cell
//   --tile N    repeat each sprite N times horizontally (checks seamless strips)
//   --sphere N  wrap each sprite as an equirectangular texture on a lit sphere, N rotation steps
//   --label     print the file stem under each cell
//
//   svg_preview -o out.png --scene FILE [--size WxH]
//       Composes one picture (a screen of the given size, default 540x960) from a scene file, one sprite
//       a line, drawn in order:
//         cover FILE.svg                 scaled to cover the whole picture, centred
//         sprite FILE.svg X Y [S] [A] [grey]  centred on (X, Y), at S times its own size, alpha A, greyed
//       X and Y are reference pixels (the 1080 x 1920 screen; a taller or wider picture shows more of the
//       scene round the middle, as the screens match the reference's width or height). Paths are relative
//       to the scene file; '#' starts a comment.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr float kPi = 3.14159265f;

// Values gathered by ParseArgs and read by both modes. A non-empty scene selects composing a
// picture; otherwise files drives the contact sheet.
struct Options
{
    std::string output;
    int cell = 160;
    // Zero means no width was asked for, and main then picks a column count that makes the grid
    // roughly square.
    int cols = 0;
    // Zero or less selects fitting to the cell in LoadSvg; a positive value multiplies the
    // sprite's own size and makes LoadSvg ignore cell, tile and sphere.
    float scale = 0.0f;
    int tile = 1;
    // Zero turns the sphere view off. When it is set it wins over tile, both in the size LoadSvg
    // picks and in the branch main takes.
    int sphere = 0;
    bool label = false;
    std::string background = "checker";
    // Entries are single paths or layer stacks joined as "a.svg+b.svg"; the stacks are split in
    // main, not while parsing.
    std::vector<std::string> files;
    std::string scene;
    int width = 540, height = 960;
};

// Pixels are row-major with no padding, so px must hold exactly w * h entries. Alpha is straight,
// not premultiplied, which Blend and BlendOver both rely on. A default Image has zero size, and
// FromSurface returns one to signal failure. At does no bounds check, so callers clamp or limit
// their loops first.
struct Image
{
    int w = 0;
    int h = 0;
    std::vector<uint32_t> px; // 0xAARRGGBB
    uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * w + x]; }
};

// 3x5 glyphs, one row of three bits per entry, enough to name files.
const char* kGlyphChars = "abcdefghijklmnopqrstuvwxyz0123456789_-.";
// Indexed by a character's position in kGlyphChars, so the two tables must keep the same order and
// length. Within a row DrawLabel takes the bit worth 4 as the left column and the bit worth 1 as
// the right.
const uint8_t kGlyphs[][5] = {
    {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
    {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2}, {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7},
    {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2}, {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5},
    {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5},
    {5, 5, 2, 2, 2}, {7, 1, 2, 4, 7}, {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {6, 1, 2, 4, 7}, {6, 1, 2, 1, 6},
    {5, 5, 7, 1, 1}, {7, 4, 6, 1, 6}, {3, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 6},
    {0, 0, 0, 0, 7}, {0, 0, 7, 0, 0}, {0, 0, 0, 0, 2},
};

void PrintUsage()
{
    std::fprintf(stderr, "usage: svg_preview -o OUT.png [--cell N] [--cols N] [--scale F] "
                         "[--bg checker|dark|light|RRGGBB] [--tile N] [--sphere N] [--label] FILE_OR_DIR...\n"
                         "       svg_preview -o OUT.png --scene FILE [--size WxH]\n");
}

// Fills o from the command line and returns false on a bad or incomplete one, which main turns
// into exit code 2. Numbers go through atoi or atof, which give 0 for text that is not a number,
// so the limits below also catch that: "--cell abc" becomes 8.
bool ParseArgs(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the argument after the current option and advances the loop's own i, captured by
        // reference, so the value is not parsed again as an option or file. Returns null, after a
        // message, when the option is last.
        auto next = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "svg_preview: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        const char* v = nullptr;
        if (a == "-o") {
            if (!(v = next("-o")))
                return false;
            o.output = v;
        } else if (a == "--cell") {
            if (!(v = next("--cell")))
                return false;
            o.cell = std::max(8, std::atoi(v));
        } else if (a == "--cols") {
            if (!(v = next("--cols")))
                return false;
            o.cols = std::max(1, std::atoi(v));
        } else if (a == "--scale") {
            if (!(v = next("--scale")))
                return false;
            o.scale = static_cast<float>(std::atof(v));
        } else if (a == "--tile") {
            if (!(v = next("--tile")))
                return false;
            // The upper limit keeps the repeated strip and the row of spheres to a bounded number
            // of copies.
            o.tile = std::clamp(std::atoi(v), 1, 16);
        } else if (a == "--sphere") {
            if (!(v = next("--sphere")))
                return false;
            o.sphere = std::clamp(std::atoi(v), 1, 16);
        } else if (a == "--bg") {
            if (!(v = next("--bg")))
                return false;
            o.background = v;
        } else if (a == "--label") {
            o.label = true;
        } else if (a == "--scene") {
            if (!(v = next("--scene")))
                return false;
            o.scene = v;
        } else if (a == "--size") {
            if (!(v = next("--size")))
                return false;
            // Both numbers must parse and lie in 8 to 8192. The range is tested here because
            // ComposeScene allocates width * height pixels straight from these values.
            if (std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width < 8 || o.height < 8 ||
                o.width > 8192 || o.height > 8192) {
                std::fprintf(stderr, "svg_preview: --size wants WxH, got %s\n", v);
                return false;
            }
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "svg_preview: unknown option %s\n", a.c_str());
            return false;
        } else {
            std::filesystem::path p(a);
            if (std::filesystem::is_directory(p)) {
                // Directory iteration order is unspecified, so each directory's files are sorted
                // before being appended; the sheet layout then stays the same between runs.
                // Arguments keep their command-line order relative to each other. The extension
                // match is case-sensitive.
                std::vector<std::string> found;
                for (const auto& e : std::filesystem::recursive_directory_iterator(p))
                    if (e.is_regular_file() && e.path().extension() == ".svg")
                        found.push_back(e.path().string());
                std::sort(found.begin(), found.end());
                o.files.insert(o.files.end(), found.begin(), found.end());
            } else {
                // Not checked for existence here. A stacked "a.svg+b.svg" argument also lands here
                // because it is not a directory, and a missing file is reported when main tries to
                // load it.
                o.files.push_back(a);
            }
        }
    }
    // An output path is always required, plus at least one sprite or a scene. A directory with no
    // SVG in it leaves files empty and so ends here too.
    if (o.output.empty() || (o.files.empty() && o.scene.empty())) {
        PrintUsage();
        return false;
    }
    return true;
}

// Converts any surface to ARGB8888 first so that each pixel matches Image's 0xAARRGGBB layout. The
// caller keeps ownership of s; the converted copy is freed here. A failed conversion gives an
// empty Image.
Image FromSurface(SDL_Surface* s)
{
    Image img;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!c)
        return img;
    img.w = c->w;
    img.h = c->h;
    img.px.resize(static_cast<size_t>(img.w) * img.h);
    SDL_LockSurface(c);
    for (int y = 0; y < img.h; ++y) {
        // Rows are copied one at a time because a surface's pitch can be larger than w * 4; one
        // block copy would carry the padding into px and skew the picture.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + y * c->pitch);
        std::copy(row, row + img.w, img.px.begin() + static_cast<ptrdiff_t>(y) * img.w);
    }
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return img;
}

// Loads once at the file's own size to learn its aspect, then again at the wanted size so nanosvg
// rasterises at full resolution rather than being scaled afterwards.
bool LoadSvg(const std::string& path, const Options& o, Image& out)
{
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw)
        return false;
    // Zero for both sizes asks SDL_image for the file's own dimensions. The loader does not close
    // the stream, so it is closed by hand, and the file is opened afresh for the second pass.
    SDL_Surface* natural = IMG_LoadSizedSVG_RW(rw, 0, 0);
    SDL_RWclose(rw);
    if (!natural)
        return false;
    int nw = natural->w, nh = natural->h;
    SDL_FreeSurface(natural);
    int w, h;
    if (o.scale > 0.0f) {
        // Rounding a tiny sprite could give 0, which would ask the loader for the natural size
        // instead, so each side is kept at 1 or more.
        w = std::max(1, static_cast<int>(std::lround(nw * o.scale)));
        h = std::max(1, static_cast<int>(std::lround(nh * o.scale)));
    } else {
        // A sphere texture gets a box twice as wide as high, the shape of an equirectangular map.
        // With tiling, each copy gets only its share of the width so the whole strip fits the
        // cell: cell 160 and tile 4 give 40 pixels per copy.
        int cellW = o.sphere > 0 ? o.cell * 2 : o.cell / o.tile;
        // The smaller ratio keeps the aspect and fits both sides. A 100 x 50 sprite in a 160 cell
        // has ratios 1.6 and 3.2, so f is 1.6 and the result is 160 x 80.
        float f = std::min(static_cast<float>(cellW) / nw, static_cast<float>(o.cell) / nh);
        w = std::max(1, static_cast<int>(std::lround(nw * f)));
        h = std::max(1, static_cast<int>(std::lround(nh * f)));
    }
    rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw)
        return false;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!s)
        return false;
    out = FromSurface(s);
    SDL_FreeSurface(s);
    return out.w > 0;
}

// Draws a straight-alpha source over a destination taken to be opaque: the destination's alpha is
// ignored and a mixed result is always opaque. Sheet and scene pictures start fully opaque, which
// meets this. For a channel with source 200, destination 100 and alpha 128, the result is (200 *
// 128 + 100 * 127) / 255 = 150.
uint32_t Blend(uint32_t dst, uint32_t src)
{
    uint32_t a = src >> 24;
    if (a == 0)
        return dst;
    if (a == 255)
        return src;
    auto ch = [&](int sh) {
        uint32_t s = (src >> sh) & 255, d = (dst >> sh) & 255;
        return ((s * a + d * (255 - a)) / 255) << sh;
    };
    return 0xFF000000u | ch(16) | ch(8) | ch(0);
}

// Source-over compositing that keeps the destination's transparency.
uint32_t BlendOver(uint32_t dst, uint32_t src)
{
    float sa = (src >> 24) / 255.0f, da = (dst >> 24) / 255.0f;
    float oa = sa + da * (1.0f - sa);
    // Two fully transparent pixels have no colour to average, and going on would divide by zero.
    if (oa <= 0.0f)
        return 0;
    uint32_t out = static_cast<uint32_t>(std::lround(oa * 255.0f)) << 24;
    for (int sh = 0; sh <= 16; sh += 8) {
        float sc = ((src >> sh) & 255) / 255.0f, dc = ((dst >> sh) & 255) / 255.0f;
        float oc = (sc * sa + dc * da * (1.0f - sa)) / oa;
        out |= static_cast<uint32_t>(std::lround(std::clamp(oc, 0.0f, 1.0f) * 255.0f)) << sh;
    }
    return out;
}

// Orthographic view of a sphere whose surface is the texture, longitude shifted by `turn`.
Image Sphere(const Image& tex, int size, float turn)
{
    Image img;
    img.w = img.h = size;
    img.px.assign(static_cast<size_t>(size) * size, 0);
    // One pixel less than half the size leaves a thin transparent margin round the disc.
    const float r = size * 0.5f - 1.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float nx = (x + 0.5f - size * 0.5f) / r;
            float ny = (y + 0.5f - size * 0.5f) / r;
            float d2 = nx * nx + ny * ny;
            if (d2 > 1.0f)
                continue;
            // The sphere has unit radius, so depth follows from x and y. The d2 test above keeps
            // the root's argument from going negative.
            float nz = std::sqrt(1.0f - d2);
            // The middle of the disc has longitude equal to turn, in radians, so with turn 0 the
            // texture's left edge sits at the centre.
            float lon = std::atan2(nx, nz) + turn;
            float lat = std::asin(std::clamp(ny, -1.0f, 1.0f));
            float u = lon / (2.0f * kPi);
            // Wraps longitude into one turn, so the view crosses the texture's seam: a u of -0.25
            // becomes 0.75.
            u -= std::floor(u);
            float v = lat / kPi + 0.5f;
            // Clamping matters at the far edge, where v or a rounded u can reach 1.0 and index one
            // past the last texel.
            int tx = std::clamp(static_cast<int>(u * tex.w), 0, tex.w - 1);
            int ty = std::clamp(static_cast<int>(v * tex.h), 0, tex.h - 1);
            uint32_t c = tex.At(tx, ty);
            // Light from the top-left front, as the art direction says.
            float l = std::max(0.0f, -0.45f * nx - 0.5f * ny + 0.74f * nz);
            // Ambient light of 0.45 plus up to 0.65 from the lamp. The total can reach about 1.1,
            // so the channels are clamped to 255 below.
            float k = 0.45f + 0.65f * l;
            auto ch = [&](int sh) {
                return static_cast<uint32_t>(std::clamp(((c >> sh) & 255) * k, 0.0f, 255.0f)) << sh;
            };
            img.px[static_cast<size_t>(y) * size + x] = 0xFF000000u | ch(16) | ch(8) | ch(0);
        }
    }
    return img;
}

// Every result has full alpha, as Blend expects of its destination. Any name other than the three
// known ones is read as hex, and text with no leading hex digits gives black.
uint32_t BackgroundAt(const std::string& bg, int x, int y)
{
    if (bg == "dark")
        return 0xFF202430;
    if (bg == "light")
        return 0xFFF2F2F2;
    if (bg == "checker")
        return ((x / 12 + y / 12) & 1) ? 0xFFB8B8B8 : 0xFF8A8A8A;
    return 0xFF000000u | static_cast<uint32_t>(std::strtoul(bg.c_str(), nullptr, 16));
}

// Draws white text at twice the glyph size, 6 x 10 pixels per character with an 8-pixel advance,
// and stops when maxW is used up. Letters are lowercased since the table has only one case;
// characters without a glyph leave a blank space.
void DrawLabel(Image& sheet, int x0, int y0, int maxW, const std::string& text)
{
    int x = x0;
    for (char ch : text) {
        if (x + 4 > x0 + maxW)
            break;
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        const char* at = std::strchr(kGlyphChars, c);
        // strchr also finds the terminating zero, so the *at test keeps a zero character from
        // indexing past the glyph table.
        if (c != ' ' && at && *at) {
            const uint8_t* g = kGlyphs[at - kGlyphChars];
            for (int gy = 0; gy < 5; ++gy)
                for (int gx = 0; gx < 3; ++gx)
                    if (g[gy] & (4 >> gx))
                        for (int sy = 0; sy < 2; ++sy)
                            for (int sx = 0; sx < 2; ++sx) {
                                int px = x + gx * 2 + sx, py = y0 + gy * 2 + sy;
                                if (px < sheet.w && py < sheet.h)
                                    sheet.px[static_cast<size_t>(py) * sheet.w + px] = 0xFFFFFFFF;
                            }
        }
        x += 8;
    }
}

// Draws `img` with its top-left corner at (x0, y0), clipped to the picture.
void Paste(Image& dst, const Image& img, int x0, int y0, float alpha)
{
    // Starting at -x0 and -y0 skips the part hanging off the left or top. With x0 = -210 the first
    // column drawn is 210, landing on picture column 0.
    for (int y = std::max(0, -y0); y < img.h && y0 + y < dst.h; ++y)
        for (int x = std::max(0, -x0); x < img.w && x0 + x < dst.w; ++x) {
            uint32_t c = img.At(x, y);
            if (alpha < 1.0f)
                c = (c & 0x00FFFFFFu) | (static_cast<uint32_t>((c >> 24) * alpha) << 24);
            uint32_t& d = dst.px[static_cast<size_t>(y0 + y) * dst.w + x0 + x];
            d = Blend(d, c);
        }
}

// The greyed look of something not reached yet: desaturated and a little lighter.
void Grey(Image& img)
{
    for (uint32_t& c : img.px) {
        // Weighted brightness, then squeezed and lifted: black becomes 60, a level of 100 becomes
        // 140, and white is capped at 255. Alpha is kept, so the sprite's edges do not change.
        const float l = 0.3f * ((c >> 16) & 255) + 0.59f * ((c >> 8) & 255) + 0.11f * (c & 255);
        const uint32_t g = static_cast<uint32_t>(std::min(255.0f, l * 0.8f + 60.0f));
        c = (c & 0xFF000000u) | (g << 16) | (g << 8) | g;
    }
}

// Reuses LoadSvg with default options and only the scale set. The scale must be positive,
// otherwise LoadSvg falls back to fitting the default cell.
bool LoadSvgScaled(const std::string& path, float scale, Image& out)
{
    Options o;
    o.scale = scale;
    return LoadSvg(path, o, out);
}

// Rasterises the file once just to read its size. w and h are written only on success.
bool NaturalSize(const std::string& path, int& w, int& h)
{
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw)
        return false;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 0, 0);
    SDL_RWclose(rw);
    if (!s)
        return false;
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    return true;
}

// Composes a scene file into one picture; returns the number of lines that failed.
int ComposeScene(const Options& o, Image& pic)
{
    pic.w = o.width;
    pic.h = o.height;
    pic.px.assign(static_cast<size_t>(pic.w) * pic.h, 0xFF000000u);
    // Reference pixels to picture pixels: the reference screen fits, its middle on the picture's middle.
    const float k = std::min(o.width / 1080.0f, o.height / 1920.0f);
    const float ox = o.width * 0.5f - 540.0f * k, oy = o.height * 0.5f - 960.0f * k;
    FILE* in = std::fopen(o.scene.c_str(), "r");
    if (!in) {
        std::fprintf(stderr, "svg_preview: cannot read %s\n", o.scene.c_str());
        return 1;
    }
    const std::filesystem::path base = std::filesystem::path(o.scene).parent_path();
    int failures = 0, lineNo = 0;
    char buf[1024];
    while (std::fgets(buf, sizeof buf, in)) {
        ++lineNo;
        std::string line = buf;
        if (size_t hash = line.find('#'); hash != std::string::npos)
            line.resize(hash);
        // The field widths in the sscanf format are one less than these sizes, leaving room for
        // the terminator; change them together. Since fields split on whitespace, a file name
        // cannot contain spaces.
        char kind[16] = {}, file[512] = {}, look[16] = {};
        float x = 0, y = 0, scale = 1, alpha = 1;
        // n counts the fields read, so missing trailing ones keep their defaults of 1 for scale
        // and alpha. Because look comes last, "grey" is only seen when scale and alpha are both
        // written out. Blank and comment-only lines give n <= 0 and are skipped.
        const int n = std::sscanf(line.c_str(), "%15s %511s %f %f %f %f %15s", kind, file, &x, &y, &scale,
                                  &alpha, look);
        if (n <= 0)
            continue;
        const std::string path = (base / file).string();
        const std::string what = kind;
        bool ok = false;
        Image img;
        if (what == "cover" && n >= 2) {
            int nw = 0, nh = 0;
            if (NaturalSize(path, nw, nh)) {
                // The larger ratio leaves no gap. A 100 x 100 file on 540 x 960 gets 9.6, so it is
                // drawn at 960 x 960 from x = -210 and Paste trims the sides.
                const float s = std::max(static_cast<float>(pic.w) / nw, static_cast<float>(pic.h) / nh);
                ok = LoadSvgScaled(path, s, img);
                if (ok)
                    Paste(pic, img, (pic.w - img.w) / 2, (pic.h - img.h) / 2, 1.0f);
            }
        } else if (what == "sprite" && n >= 4) {
            // Sprite scale is relative to reference pixels, so it is multiplied by k to shrink or
            // grow with the picture.
            ok = LoadSvgScaled(path, k * scale, img);
            if (ok && std::string(look) == "grey")
                Grey(img);
            // Subtracting half the rendered size turns the centre given in the scene into the
            // top-left corner that Paste wants.
            if (ok)
                Paste(pic, img, static_cast<int>(std::lround(ox + x * k - img.w * 0.5f)),
                      static_cast<int>(std::lround(oy + y * k - img.h * 0.5f)),
                      std::clamp(alpha, 0.0f, 1.0f));
        }
        // Also reached for an unknown keyword or too few fields, since ok starts out false.
        if (!ok) {
            std::fprintf(stderr, "svg_preview: %s:%d: cannot draw '%s'\n", o.scene.c_str(), lineNo,
                         line.c_str());
            ++failures;
        }
    }
    std::fclose(in);
    return failures;
}

bool SavePng(Image& img, const std::string& file)
{
    // The surface borrows img's pixels without copying them, so img must outlive it and freeing
    // the surface leaves px untouched. The pitch is exactly w * 4 because Image rows have no
    // padding.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormatFrom(img.px.data(), img.w, img.h, 32, img.w * 4,
                                                          SDL_PIXELFORMAT_ARGB8888);
    const bool ok = out && IMG_SavePNG(out, file.c_str()) == 0;
    if (!ok)
        std::fprintf(stderr, "svg_preview: cannot write %s: %s\n", file.c_str(), SDL_GetError());
    SDL_FreeSurface(out);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!ParseArgs(argc, argv, o))
        return 2;
    // No subsystem is started: surfaces and file streams need neither a window nor video.
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "svg_preview: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);

    if (!o.scene.empty()) {
        Image pic;
        const int failures = ComposeScene(o, pic);
        const bool saved = SavePng(pic, o.output);
        IMG_Quit();
        SDL_Quit();
        // A scene with failed lines is still written, but the exit code tells a script that
        // something was left out.
        return !saved ? 1 : (failures > 0 ? 1 : 0);
    }

    std::vector<Image> cells;
    std::vector<std::string> names;
    int failures = 0;
    for (const auto& f : o.files) {
        // "a.svg+b.svg" stacks sprites in one cell, as the game layers a cover over a ball.
        std::vector<std::string> layers;
        // Splits on ".svg+" rather than a bare plus, so a plus elsewhere in a name survives. For
        // "a.svg+b.svg" the first match is at 1, end is 5 and the layer is "a.svg"; at then moves
        // to 6, past the plus, and the rest is "b.svg".
        for (size_t at = 0; at <= f.size();) {
            size_t plus = f.find(".svg+", at);
            size_t end = plus == std::string::npos ? f.size() : plus + 4;
            layers.push_back(f.substr(at, end - at));
            at = end + 1;
        }
        Image img;
        bool ok = true;
        // The first layer sets the cell's size. Later ones are sized on their own by LoadSvg and
        // laid on from the top-left corner, with anything beyond the first layer's edges cut off.
        // One failed layer drops the whole cell.
        for (size_t li = 0; li < layers.size() && ok; ++li) {
            Image layer;
            ok = LoadSvg(layers[li], o, layer);
            if (!ok)
                std::fprintf(stderr, "svg_preview: cannot load %s: %s\n", layers[li].c_str(), IMG_GetError());
            else if (li == 0)
                img = std::move(layer);
            else
                for (int y = 0; y < std::min(img.h, layer.h); ++y)
                    for (int x = 0; x < std::min(img.w, layer.w); ++x)
                        img.px[static_cast<size_t>(y) * img.w + x] = BlendOver(img.At(x, y), layer.At(x, y));
        }
        if (!ok) {
            ++failures;
            continue;
        }
        if (o.sphere > 0) {
            int size = o.cell;
            Image strip;
            strip.w = size * o.sphere;
            strip.h = size;
            strip.px.assign(static_cast<size_t>(strip.w) * strip.h, 0);
            for (int k = 0; k < o.sphere; ++k) {
                // Each step turns the sphere by half a radian, about 29 degrees, so neighbouring
                // views overlap.
                Image s = Sphere(img, size, static_cast<float>(k) * 0.5f);
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x)
                        strip.px[static_cast<size_t>(y) * strip.w + k * size + x] = s.At(x, y);
            }
            img = std::move(strip);
        } else if (o.tile > 1) {
            Image t;
            t.w = img.w * o.tile;
            t.h = img.h;
            t.px.resize(static_cast<size_t>(t.w) * t.h);
            for (int y = 0; y < t.h; ++y)
                for (int x = 0; x < t.w; ++x)
                    t.px[static_cast<size_t>(y) * t.w + x] = img.At(x % img.w, y);
            img = std::move(t);
        }
        cells.push_back(std::move(img));
        // Pushed together with the cell so that both lists share an index even after failed files
        // are skipped. A stack is named after its top layer.
        names.push_back(std::filesystem::path(layers.back()).stem().string());
    }
    if (cells.empty())
        return 1;

    const int pad = 8;
    // Two pixels of gap, ten of glyph height and two spare; the gap matches the offset passed to
    // DrawLabel.
    const int labelH = o.label ? 14 : 0;
    int cellW = 0, cellH = 0;
    for (const auto& c : cells) {
        cellW = std::max(cellW, c.w);
        cellH = std::max(cellH, c.h);
    }
    // Five cells give ceil(2.24) = 3 columns and, with the rounding-up division below, (5 + 2) / 3
    // = 2 rows. Columns never exceed the number of cells, so a large --cols adds no empty space.
    int cols = o.cols > 0 ? o.cols : std::max(1, static_cast<int>(std::ceil(std::sqrt(cells.size()))));
    cols = std::min<int>(cols, static_cast<int>(cells.size()));
    int rows = static_cast<int>((cells.size() + cols - 1) / cols);

    Image sheet;
    // Padding goes before every cell and once after the last: three 160-pixel columns give 8 + 3 *
    // 168 = 512.
    sheet.w = pad + cols * (cellW + pad);
    sheet.h = pad + rows * (cellH + labelH + pad);
    sheet.px.resize(static_cast<size_t>(sheet.w) * sheet.h);
    for (int y = 0; y < sheet.h; ++y)
        for (int x = 0; x < sheet.w; ++x)
            sheet.px[static_cast<size_t>(y) * sheet.w + x] = BackgroundAt(o.background, x, y);

    for (size_t i = 0; i < cells.size(); ++i) {
        const Image& c = cells[i];
        int cx = pad + static_cast<int>(i % cols) * (cellW + pad);
        int cy = pad + static_cast<int>(i / cols) * (cellH + labelH + pad);
        // Every grid slot is as large as the widest and tallest cell, so smaller sprites are
        // centred and the writes below stay inside the sheet.
        int ox = cx + (cellW - c.w) / 2, oy = cy + (cellH - c.h) / 2;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                uint32_t& d = sheet.px[static_cast<size_t>(oy + y) * sheet.w + ox + x];
                d = Blend(d, c.At(x, y));
            }
        if (o.label)
            DrawLabel(sheet, cx, cy + cellH + 2, cellW, names[i]);
        // Lists the cells in sheet order, left to right and then down, with their drawn size, so a
        // picture can be matched to its file without labels.
        std::printf("%zu %s %dx%d\n", i, names[i].c_str(), c.w, c.h);
    }

    int rc = SavePng(sheet, o.output) ? 0 : 1;
    IMG_Quit();
    SDL_Quit();
    // The sheet is saved even when some files failed, but the exit code is 0 only if everything
    // loaded and the save worked.
    return rc != 0 ? rc : (failures > 0 ? 1 : 0);
}
