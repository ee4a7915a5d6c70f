#pragma once
// Fonts by face name and rasterised lines of text kept as textures. A line drawn every frame is
// rasterised once; lines not drawn for a while are released.
#include "platform/engine/Math.h"
#include "platform/engine/RenderDevice.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

struct TextRaster
{
    TextureId texture = kNoTexture;
    int width = 0, height = 0; // pixels, outline included
    int outline = 0;           // pixels the outline adds on each side
    int ascent = 0;            // pixels from the top of the raster (inside the outline) to the baseline
};

class TextCache
{
public:
    // Unused lines are released after this many frames.
    static constexpr std::uint64_t kKeepFrames = 120;
    static constexpr const char* kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kLatinBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    explicit TextCache(RenderDevice* device);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Face names: "" (default) and "bold" are built in; others may be registered. A name that is no
    // face is taken as a file path. Text outside Latin scripts always uses the CJK face, which covers
    // Latin, Chinese and Korean.
    void registerFace(const std::string& name, const std::string& file);
    const std::string& fontFileFor(std::string_view face, std::string_view text);

    // A cached raster for the line (nullptr for empty text, no device or no font).
    const TextRaster* get(std::string_view face, int pixelSize, std::string_view text, Color color,
                          int outline, Color outlineColor);
    Vec2 measure(std::string_view face, float pixelSize, std::string_view text);
    float lineHeight(std::string_view face, float pixelSize);

    // Opens the faces a line in this face, size and outline is drawn in, and rasterises their digits
    // (a label shown empty until play fills it), keeping no line.
    void prepare(std::string_view face, int pixelSize, int outline);

    // Called once per frame by the render system; releases what went unused.
    void endFrame();
    std::size_t size() const { return entries_.size(); }
    std::uint64_t rasterCount() const { return rasterCount_; }

    // Rasterises a line into a new texture owned by the caller (world text keeps its own).
    bool rasterise(std::string_view face, int pixelSize, std::string_view text, Color color, int outline,
                   Color outlineColor, TextRaster& out);

private:
    struct Entry
    {
        TextRaster raster;
        std::uint64_t lastUsed = 0;
    };
    using Entries = std::unordered_map<std::string, Entry>;
    // Lines gone unused keep their node and texture a while for the next new lines: a label that
    // changes (a score, a timer) takes one whose texture has its size and is drawn into it, so it
    // makes no texture and allocates nothing.
    static constexpr std::size_t kSpareLines = 48;
    // The line's pixels into image_.
    bool renderLine(std::string_view face, int pixelSize, std::string_view text, Color color, int outline,
                    Color outlineColor, int& ascent);
    // image_ into out.texture when it has the size, else into a new texture in its place.
    bool upload(TextRaster& out, int outline, int ascent);
    void keepSpare(Entries::node_type node);
    RenderDevice* device_;
    std::unordered_map<std::string, std::string> faces_;
    Entries entries_;
    std::vector<Entries::node_type> spare_;
    std::string key_;  // scratch
    std::string text_; // scratch
    std::string path_; // scratch
    Image image_;      // scratch
    TextStyle style_;  // scratch
    std::uint64_t frame_ = 0;
    std::uint64_t rasterCount_ = 0;
    bool latinPresent_ = false;
};

} // namespace platform
