/*
 * Breaks a label's text into lines, places them in its rectangle and sends them to the draw
 * target. Reading the lines, the used size or drawing text first goes through layoutIfNeeded(),
 * which compares the inputs with those of the last layout and calls fits() when one differs.
 * fits() writes lines_ even when the text turns out too big, so the last size tried is the one
 * drawn. Measuring is done in whole pixels at the canvas's scale and divided back to canvas units.
 * One measurer serves all labels.
 */
#include "platform/ui/UIText.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextGradient.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace platform {

namespace {

UITextMeasurer* g_measurer = nullptr;

// Splits one paragraph into pieces that may end a line, as (start, end) offsets: words with their
// following space, or single characters for text written without spaces (Chinese, Korean).
void tokens(std::string_view para, std::vector<std::pair<std::size_t, std::size_t>>& out)
{
    // One space anywhere puts the whole paragraph in word mode: "ab cd" gives (0,3) and (3,5).
    // Without a space each character is a piece of its own. The pieces leave no gaps, which the
    // wrapping in fits() relies on.
    out.clear();
    const bool spaced = para.find(' ') != std::string_view::npos;
    std::size_t from = 0;
    for (std::size_t i = 0; i < para.size();) {
        unsigned char c = static_cast<unsigned char>(para[i]);
        // Length of a UTF-8 character from its first byte: 0xE4 >> 4 is 14, so 3 bytes. A stray
        // byte counts as 1, so the loop always advances, and the min below keeps a cut-off
        // character inside the paragraph.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        i = std::min(para.size(), i + len);
        if (!spaced || c == ' ') {
            out.push_back({from, i});
            from = i;
        }
    }
    if (from < para.size())
        out.push_back({from, para.size()});
}

std::string_view trimRight(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

UIText::UIText()
{
    raycastTarget_ = false; // labels rarely take touches; layouts turn it on where they must
}

void UIText::setMeasurer(UITextMeasurer* m)
{
    g_measurer = m;
}

UITextMeasurer& UIText::measurer()
{
    static EstimatingTextMeasurer estimate;
    return g_measurer ? *g_measurer : estimate;
}

bool UIText::fits(float size, float w, float h, std::vector<Line>* out)
{
    // Size 15 at scale 1.5 is 22.5, rounded to 23 pixels; widths are measured at 23 and divided by
    // 1.5. draw() rounds the same way, so the measured width belongs to the size really drawn.
    float scale = canvasScaleOf(gameObject());
    float px = std::round(size * scale);
    if (px < 1)
        px = 1;
    UITextMeasurer& m = measurer();
    auto width = [&](std::string_view s) { return m.lineWidth(font_, px, s) / scale; };
    float lineH = m.lineHeight(font_, px) / scale * lineSpacing_;
    std::vector<Line>& lines = *out;
    // Lines are written over the ones of the last layout, keeping their strings' room.
    std::size_t used = 0;
    auto put = [&](std::string_view text) {
        if (used == lines.size())
            lines.emplace_back();
        Line& l = lines[used++];
        l.text.assign(text);
        l.x = l.y = 0;
        l.width = width(text);
    };
    bool ok = true;
    const std::string_view all = text_;
    std::size_t start = 0;
    // The <= lets a text ending in a newline have a last empty line: "a\n" gives two lines, and an
    // empty text gives one.
    while (start <= all.size()) {
        std::size_t nl = all.find('\n', start);
        std::string_view para =
            all.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!wrap_)
            put(para);
        else {
            tokens(para, tokens_);
            // The line under way is para[lineStart, lineEnd): the tokens are contiguous.
            std::size_t lineStart = 0, lineEnd = 0;
            for (auto [from, to] : tokens_) {
                // A line breaks before the token that would overflow it, with trailing spaces left
                // out of the width. The first test keeps a token wider than the rectangle on a
                // line of its own instead of putting an empty line before it.
                if (lineEnd > lineStart &&
                    width(trimRight(para.substr(lineStart, to - lineStart))) > w + 0.01f) {
                    put(trimRight(para.substr(lineStart, lineEnd - lineStart)));
                    lineStart = from;
                }
                lineEnd = to;
            }
            put(trimRight(para.substr(lineStart, lineEnd - lineStart)));
        }
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
    lines.resize(used);
    for (auto& l : lines)
        if (l.width > w + 0.01f)
            ok = false;
    if (lineH * static_cast<float>(lines.size()) > h + 0.01f)
        ok = false;
    // Place the lines: canvas units relative to the pivot.
    Rect r = rectTransform().rect();
    float total = lineH * static_cast<float>(lines.size());
    // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so column 2,
    // row 1.
    int a = static_cast<int>(alignment_);
    int col = a % 3, row = a / 3;
    // y points up. With r.y = -50, a height of 100 and two lines of 20, the middle row gives top =
    // 20 and line bottoms at 0 and -20.
    float top = row == 0 ? r.y + r.h : row == 1 ? r.y + r.h * 0.5f + total * 0.5f : r.y + total;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Line& l = lines[i];
        l.y = top - lineH * static_cast<float>(i + 1);
        l.x = col == 0 ? r.x : col == 1 ? r.x + (r.w - l.width) * 0.5f : r.x + r.w - l.width;
    }
    return ok;
}

void UIText::layoutIfNeeded()
{
    Rect r = rectTransform().rect();
    float scale = canvasScaleOf(gameObject());
    // The setters only store values; this comparison is what notices a change. A new input that
    // affects the layout must be added both here and to the copies below, or labels keep their old
    // lines.
    if (laidText_ == text_ && laidFont_ == font_ && laidSize_ == fontSize_ && laidW_ == r.w &&
        laidH_ == r.h && laidScale_ == scale && laidSpacing_ == lineSpacing_ && laidAlign_ == alignment_ &&
        laidWrap_ == wrap_ && laidBest_ == bestFit_ && laidMin_ == bestFitMin_)
        return;
    laidText_ = text_;
    laidFont_ = font_;
    laidSize_ = fontSize_;
    laidW_ = r.w;
    laidH_ = r.h;
    laidScale_ = scale;
    laidSpacing_ = lineSpacing_;
    laidAlign_ = alignment_;
    laidWrap_ = wrap_;
    laidBest_ = bestFit_;
    laidMin_ = bestFitMin_;
    usedSize_ = fontSize_;
    if (bestFit_) {
        // Steps down by 1: from 12.5 with a minimum of 10 it tries 12.5, 11.5 and 10.5. If none
        // fits, the size falls to 10 and is laid out once more below, overflowing if it must. A
        // minimum above fontSize skips the loop and keeps fontSize.
        for (float s = fontSize_; s >= bestFitMin_; s -= 1) {
            usedSize_ = s;
            if (fits(s, r.w, r.h, &lines_))
                return;
        }
        usedSize_ = std::fmin(fontSize_, bestFitMin_);
    }
    fits(usedSize_, r.w, r.h, &lines_);
}

const std::vector<UIText::Line>& UIText::lines()
{
    layoutIfNeeded();
    return lines_;
}

float UIText::usedFontSize()
{
    layoutIfNeeded();
    return usedSize_;
}

Vec2 UIText::preferredSize()
{
    float scale = canvasScaleOf(gameObject());
    float px = std::max(1.0f, std::round(fontSize_ * scale));
    UITextMeasurer& m = measurer();
    float w = 0;
    int count = 0;
    const std::string_view all = text_;
    std::size_t start = 0;
    while (true) {
        std::size_t nl = all.find('\n', start);
        std::string_view para =
            all.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        w = std::fmax(w, m.lineWidth(font_, px, para) / scale);
        ++count;
        if (nl == std::string_view::npos)
            break;
        start = nl + 1;
    }
    return {w, m.lineHeight(font_, px) / scale * lineSpacing_ * static_cast<float>(count)};
}

void UIText::prepareFaces(UIDrawTarget& target)
{
    layoutIfNeeded();
    const float scale = canvasScaleOf(gameObject());
    ScreenText st;
    st.font = font_;
    st.pixelSize = std::max(1.0f, std::round(usedSize_ * scale));
    st.outline = outline_ ? outlineWidth_ * scale : 0;
    if (st.pixelSize == readiedPx_ && st.outline == readiedOutline_ && font_ == readiedFont_)
        return;
    readiedPx_ = st.pixelSize;
    readiedOutline_ = st.outline;
    readiedFont_ = font_;
    target.prepareText(st);
}

void UIText::draw(UIDrawTarget& target, const UIDrawState& state)
{
    if (text_.empty()) {
        prepareFaces(target);
        return;
    }
    Color c = drawColor();
    c.a *= state.alpha;
    if (c.a <= 0)
        return;
    layoutIfNeeded();
    float scale = canvasScaleOf(gameObject());
    Mat4 m = gameObject().transform().localToWorld();
    Vec2 xAxis{m.at(0, 0), m.at(1, 0)};
    float worldScale = xAxis.length();
    float rotation = std::atan2(xAxis.y, xAxis.x) * kRad2Deg;
    ScreenText st;
    st.font = font_;
    st.pixelSize = std::max(1.0f, std::round(usedSize_ * scale));
    st.color = c;
    st.outline = outline_ ? outlineWidth_ * scale : 0;
    st.outlineColor = outlineColor_;
    st.outlineColor.a *= state.alpha;
    st.pivot = {0, 0};
    st.rotation = rotation;
    // The pixel size already holds the canvas scale, so only the rest is passed on: world scale 4
    // on a canvas of scale 2 gives 2. The scale is taken from the x axis alone.
    st.scale = scale > 0 ? worldScale / scale : 1;
    if (st.scale <= 0)
        return;
    const TextGradient* gradient = gameObject().getComponent<TextGradient>();
    if (gradient != nullptr && !gradient->enabled())
        gradient = nullptr;
    float blockTop = 0, blockBottom = 0, lineHeight = 0;
    if (gradient != nullptr && !lines_.empty()) {
        lineHeight = measurer().lineHeight(font_, st.pixelSize) / (scale > 0 ? scale : 1) * lineSpacing_;
        blockTop = lines_.front().y + lineHeight;
        blockBottom = lines_.back().y;
    }
    for (const Line& l : lines_) {
        if (l.text.empty())
            continue;
        if (gradient != nullptr) {
            float span = blockTop - blockBottom;
            // 0 at the bottom of the block and 1 at its top, so the gradient runs over all lines
            // together: of two lines the upper gets 0.5 to 1, the lower 0 to 0.5.
            auto tAt = [&](float y) { return span > 0 ? (y - blockBottom) / span : 1.0f; };
            Color bottom = gradient->at(tAt(l.y)) * c;
            Color top = gradient->at(tAt(l.y + lineHeight)) * c;
            st.gradient = true;
            st.color = bottom;
            st.colorTop = top;
        }
        st.text = l.text;
        st.position = m.transformPoint({l.x, l.y, 0}).xy();
        target.drawText(st);
    }
}

} // namespace platform
