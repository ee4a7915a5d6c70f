#pragma once
// Where the board may lie on screen: between the in-game screen's top and bottom bars. The board
// camera fits each level's board into that band, zooming out and moving no further than the limits
// below; the content checker runs the same fit to find rails, holes, seats and grass left under a bar.
#include "platform/engine/Math.h"

// A box on the board, in world units, grown by discs.
struct BoardBounds
{
    float MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
    bool Empty = true;
    void Add(platform::Vec2 centre, float radius);
    platform::Vec2 Centre() const { return {(MinX + MaxX) * 0.5f, (MinY + MaxY) * 0.5f}; }
};

// What the board camera shows: half the visible height and the point it looks at.
struct BoardView
{
    float Size = 10;
    platform::Vec2 Centre;
};

class BoardSafeArea
{
public:
    // The bars on the UI's reference canvas, which spans 1080 units across every screen. A tall
    // screen lowers the top bar by 60 to clear a notch. The bottom bar's top is the progress bar.
    static constexpr float ReferenceWidth = 1080;
    static constexpr float TopBar = 280;
    static constexpr float TopBarLarge = 340;
    static constexpr float BottomBar = 320;
    // The camera looks at most this far from the board's origin, where the shooter sits...
    static constexpr float MaxPan = 2.5f;
    // ...and zooms out no further than a ball a 25th of the screen's width: 31 points on a 768-point
    // tablet, still more than the 24 or so a ball gets on a 360-point phone.
    static constexpr float BallDiameter = 0.96f;
    static constexpr float MinBallShare = 0.04f;

    BoardSafeArea(float screenWidth, float screenHeight);

    // The canvas height on this screen (the width being 1080), and the bars' share of it.
    float CanvasHeight() const { return _canvasHeight; }
    bool IsLargeScreen() const { return _canvasHeight >= 2000; }
    // The top bar's height on this screen's canvas.
    float TopBarUnits() const { return IsLargeScreen() ? TopBarLarge : TopBar; }
    float TopShare() const;
    float BottomShare() const;
    // Largest camera size the smallest ball allows.
    float MaxSize() const;

    // The camera for a board: at least `baseSize`, larger when the board needs it (up to MaxSize),
    // looking at the board's middle as seen between the bars (within MaxPan).
    BoardView Fit(float baseSize, const BoardBounds& board) const;
    // The board area between the bars and the screen's sides for a view.
    BoardBounds SafeRect(const BoardView& view) const;

private:
    float _aspect = 0.5625f; // width / height
    float _canvasHeight = 1920;
};
