/*
 * Builds indexed triangle lists for the UI, forwards them to a DrawContext and estimates text
 * sizes where no font engine is at hand.
 */
#include "platform/ui/UIDraw.h"

namespace platform {

void UIMesh::addQuad(const UIVertex& bl, const UIVertex& tl, const UIVertex& tr, const UIVertex& br)
{
    // Indices count from the vertices already present, so several shapes can share one mesh.
    int base = static_cast<int>(vertices.size());
    vertices.push_back(bl);
    vertices.push_back(tl);
    vertices.push_back(tr);
    vertices.push_back(br);
    int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    indices.insert(indices.end(), idx, idx + 6);
}

void UIMesh::addPolygon(const UIVertex* v, int count)
{
    if (count < 3)
        return;
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), v, v + count);
    // Five vertices give the triangles 0-1-2, 0-2-3 and 0-3-4; a concave outline would be filled
    // wrongly.
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

void DrawContextUITarget::drawMesh(const UIMesh& mesh, const Sprite* sprite, bool grey)
{
    if (mesh.empty())
        return;
    ctx_.drawScreenMesh(mesh.vertices.data(), static_cast<int>(mesh.vertices.size()), mesh.indices.data(),
                        static_cast<int>(mesh.indices.size()), sprite, grey);
}

namespace {

// Code points, not bytes: a Chinese character is as wide as a Latin one, near enough.
int codePoints(std::string_view s)
{
    int n = 0;
    // UTF-8 continuation bytes have the top bits 10 and are skipped, so a three-byte character
    // counts once.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace

float EstimatingTextMeasurer::lineWidth(std::string_view, float pixelSize, std::string_view text)
{
    // Ten characters at 20 pixels come to 110.
    return 0.55f * pixelSize * static_cast<float>(codePoints(text));
}

float EstimatingTextMeasurer::lineHeight(std::string_view, float pixelSize)
{
    return 1.2f * pixelSize;
}

} // namespace platform
