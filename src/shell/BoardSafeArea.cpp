/*
 * Turns the screen size into an aspect and a canvas height, takes the bars' shares from them, and
 * lets Fit choose a camera that SafeRect can turn back into a world box. Size is half the visible
 * height, so a share s of the screen covers 2 * Size * s units.
 */
#include "shell/BoardSafeArea.h"

#include <algorithm>

using platform::Vec2;

void BoardBounds::Add(Vec2 c, float r)
{
    // The first disc replaces the zeros, which would otherwise pull the origin into the box.
    if (Empty) {
        MinX = c.x - r;
        MaxX = c.x + r;
        MinY = c.y - r;
        MaxY = c.y + r;
        Empty = false;
        return;
    }
    MinX = std::min(MinX, c.x - r);
    MaxX = std::max(MaxX, c.x + r);
    MinY = std::min(MinY, c.y - r);
    MaxY = std::max(MaxY, c.y + r);
}

BoardSafeArea::BoardSafeArea(float screenWidth, float screenHeight)
{
    if (screenWidth > 0 && screenHeight > 0) {
        _aspect = screenWidth / screenHeight;
        _canvasHeight = ReferenceWidth / _aspect;
    }
}

float BoardSafeArea::TopShare() const
{
    return TopBarUnits() / _canvasHeight;
}

float BoardSafeArea::BottomShare() const
{
    return BottomBar / _canvasHeight;
}

float BoardSafeArea::MaxSize() const
{
    // At the default aspect: 0.96 / 0.04 = 24 units of width, so 24 / 1.125 = 21.33.
    return BallDiameter / MinBallShare / (2 * _aspect);
}

BoardView BoardSafeArea::Fit(float baseSize, const BoardBounds& board) const
{
    BoardView view;
    view.Size = baseSize;
    if (board.Empty)
        return view;
    const float top = TopShare(), bottom = BottomShare();
    // The floor keeps the division below sound on wide, short canvases.
    const float band = std::max(0.05f, 1 - top - bottom);
    const Vec2 mid = board.Centre();
    const float x = std::clamp(mid.x, -MaxPan, MaxPan);
    float need = (board.MaxY - board.MinY) / (2 * band);
    // Clamping x can leave the board off centre, so the farther side decides.
    need = std::max(need, std::max(board.MaxX - x, x - board.MinX) / _aspect);
    view.Size = std::max(baseSize, std::min(need, MaxSize()));
    // The band's middle lies s * (bottom - top) above the camera's.
    view.Centre = {x, std::clamp(mid.y - view.Size * (bottom - top), -MaxPan, MaxPan)};
    return view;
}

BoardBounds BoardSafeArea::SafeRect(const BoardView& v) const
{
    BoardBounds r;
    r.Empty = false;
    r.MinX = v.Centre.x - v.Size * _aspect;
    r.MaxX = v.Centre.x + v.Size * _aspect;
    r.MinY = v.Centre.y - v.Size + 2 * v.Size * BottomShare();
    r.MaxY = v.Centre.y + v.Size - 2 * v.Size * TopShare();
    return r;
}
