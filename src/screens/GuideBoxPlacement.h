#pragma once
// Where a guide's text box goes: from its natural places, step by step outward, the first spot
// inside the band between the in-game screen's bars that leaves the pointed place alone and, where
// it can, what the player must keep in sight (the shooter). All rectangles in one space.
#include "platform/engine/Math.h"

#include <vector>

struct GuideBoxPlacement
{
    // A natural place of the box and the way it moves away from what it points at (+1 up, -1 down).
    struct Start
    {
        platform::Rect box;
        float direction = 1;
        // How far it may come back toward what it points at when nothing else fits (the arrow
        // between them then goes).
        float closest = 0;
    };
    struct Result
    {
        int start = 0;   // which natural place
        float shift = 0; // how far it moved from it, signed
    };
    static constexpr float Step = 10;
    // A box may reach this far past a bound: over a bar's rounded edge rather than over something
    // the player must see.
    static constexpr float BoundSlack = 6;

    // `bottom` and `top` bound the box (`top` not above `bottom`: no bounds; where nothing fits,
    // the least past them). The box never lies over `pointed` where any place allows; it is kept
    // off `keepInSight` where some place inside the bounds allows. Nearest first, then the
    // earlier start.
    static Result Choose(const std::vector<Start>& starts, float bottom, float top,
                         const std::vector<platform::Rect>& pointed,
                         const std::vector<platform::Rect>& keepInSight);
    static bool Overlaps(const platform::Rect& a, const platform::Rect& b);
    static bool OverlapsAny(const platform::Rect& r, const std::vector<platform::Rect>& rects);
};
