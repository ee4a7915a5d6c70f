/*
 * Picks where a guide box goes by sliding each start box up or down in fixed steps. Positions over
 * a pointed rectangle are dropped, the rest are ranked by Cost, and the result is the start's
 * index with its signed vertical shift.
 */
#include "screens/GuideBoxPlacement.h"

#include <algorithm>
#include <cmath>

bool GuideBoxPlacement::Overlaps(const platform::Rect& a, const platform::Rect& b)
{
    // Strict comparisons: boxes that only share an edge, such as 0 to 10 and 10 to 20, do not
    // overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool GuideBoxPlacement::OverlapsAny(const platform::Rect& r, const std::vector<platform::Rect>& rects)
{
    return std::any_of(rects.begin(), rects.end(), [&](const platform::Rect& k) { return Overlaps(r, k); });
}

GuideBoxPlacement::Result GuideBoxPlacement::Choose(const std::vector<Start>& starts, float bottom, float top,
                                                    const std::vector<platform::Rect>& pointed,
                                                    const std::vector<platform::Rect>& keepInSight)
{
    // Without a valid range, farthest is 0, so the box is only tried closer in, up to its natural
    // distance.
    const bool bounded = top > bottom;
    const float farthest = bounded ? top - bottom : 0;
    // Best first: inside the bars (or the least past them), then off what should stay in sight,
    // then at its natural distance or further, then the nearest, then the earlier start.
    struct Cost
    {
        float outside;
        bool covers;
        bool pulled;
        float distance;
        bool operator<(const Cost& o) const
        {
            if (outside != o.outside)
                return outside < o.outside;
            if (covers != o.covers)
                return !covers;
            if (pulled != o.pulled)
                return !pulled;
            return distance < o.distance;
        }
    };
    Result best{};
    Cost bestCost{};
    bool found = false;
    for (int i = 0; i < static_cast<int>(starts.size()); ++i) {
        const Start& s = starts[static_cast<std::size_t>(i)];
        const float dir = s.direction < 0 ? -1.0f : 1.0f;
        // A negative extra pulls the box in against its direction, by at most closest.
        for (float extra = -std::max(0.0f, s.closest); extra <= farthest; extra += Step) {
            platform::Rect r = s.box;
            r.y += dir * extra;
            if (OverlapsAny(r, pointed))
                continue;
            float outside = bounded ? std::max(0.0f, bottom - r.y) + std::max(0.0f, r.y + r.h - top) : 0.0f;
            if (outside <= BoundSlack)
                outside = 0;
            // Rounding makes overshoots that differ by a fraction tie, so the later criteria
            // decide.
            const Cost cost{std::round(outside), OverlapsAny(r, keepInSight), extra < 0, std::abs(extra)};
            // Strictly better only, so a tie keeps the earlier candidate.
            if (!found || cost < bestCost) {
                found = true;
                bestCost = cost;
                best = {i, dir * extra};
            }
        }
    }
    return best;
}
