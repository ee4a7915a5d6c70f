// Where a guide's text box goes: at its natural place when that is clear, out past what must stay
// in sight, never over the pointed place, and inside the bars (or the least past them).
#include "screens/GuideBoxPlacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::Rect;
using P = GuideBoxPlacement;

struct Case
{
    const char* what;
    std::vector<P::Start> starts;
    std::vector<Rect> pointed;
    std::vector<Rect> keepInSight;
    int start;
    float shift;
};

TEST(GuideBoxPlacement, PicksTheNearestPlaceTheRulesAllow)
{
    const Rect above{0, 300, 100, 100}; // natural place above a target at 0..200
    const Rect below{0, -300, 100, 100};
    const std::vector<Case> cases = {
        {"clear where it stands", {{above, 1}, {below, -1}}, {{0, 0, 100, 200}}, {}, 0, 0},
        {"out past the shooter above it", {{above, 1}}, {}, {{0, 350, 100, 100}}, 0, 150},
        {"the other side when that is nearer", {{above, 1}, {below, -1}}, {}, {{0, 250, 100, 400}}, 1, 0},
        {"covers the shooter rather than leave the bars",
         {{{0, 850, 100, 100}, 1}},
         {},
         {{0, 850, 100, 100}},
         0,
         0},
        {"comes back to the place when nothing farther fits",
         {{{0, 980, 100, 100}, 1, 100}},
         {{0, 800, 100, 90}},
         {},
         0,
         -80},
    };
    for (const Case& c : cases) {
        const P::Result r = P::Choose(c.starts, -1000, 1000, c.pointed, c.keepInSight);
        EXPECT_EQ(r.start, c.start) << c.what;
        EXPECT_FLOAT_EQ(r.shift, c.shift) << c.what;
    }
}

TEST(GuideBoxPlacement, NeverCoversThePointedPlaceAndStaysNearestTheBarsWhenNothingFits)
{
    // A band too low for the box: it overflows as little as it can, off the pointed place.
    const std::vector<P::Start> starts = {{{0, 60, 100, 100}, 1}, {{0, -160, 100, 100}, -1}};
    const Rect target{0, -50, 100, 100};
    const P::Result r = P::Choose(starts, -100, 100, {target}, {});
    Rect box = starts[static_cast<std::size_t>(r.start)].box;
    box.y += r.shift;
    EXPECT_FALSE(P::Overlaps(box, target));
    EXPECT_EQ(r.start, 0);
    EXPECT_FLOAT_EQ(r.shift, 0); // 60 past the top beats 160 past the bottom
}

} // namespace
