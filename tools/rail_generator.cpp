// rail_generator: drafts the game's rails. Each shape family is built as a dense guide curve, cut
// into control points, sampled by the game's own rail sampler, and kept only when it plays well on
// the portrait board: inside the board, no tight turns, parts kept apart except where they cross
// under a bridge, seats clear of the rail and the hole far from them, and nothing left under the
// in-game screen's bars once the board camera has fitted it (the content checker's safe area).
//
//   rail_generator OUT_DIR [--svg DIR] [--count N]
//
// OUT_DIR receives rail1.json ... railN.json (N = 74 by default); --svg writes a preview per rail.
#include "levels/AppExtendHelper.h"
#include "levels/BallPathBuilder.h"
#include "levels/ContentChecker.h"
#include "levels/LevelEditorTrakBezierU.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

using platform::Vec2;
using platform::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;

// The rail keeps inside this box; the board at the smallest camera size is about 11.25 x 20.
constexpr float kMaxX = 4.6f;
// evaluate() lets the sampled path run 0.15 past these limits, because the sampled curve need not
// stay exactly on the guide it was cut from.
constexpr float kMinY = -8.2f;
constexpr float kMaxY = 8.2f;
constexpr float kPartGap = 1.15f; // closest two rail parts may come, away from a bridge
// Wider than kPartGap on purpose: markBridges() gathers pairs up to 1.3 apart, then ignores a
// cluster whose closest pair is still 1.15 or more apart.
constexpr float kCrossGap = 1.3f; // parts this close count as crossing and need a bridge
// Measured on the sampled points by turnRadius(), not on the guide, so it covers bends that the
// sampler adds.
constexpr float kMinTurnRadius = 0.7f;
constexpr float kSeatClearance = 1.8f;
constexpr float kHoleSeatDistance = 4.0f;

// A dense polyline with steps of about 0.05, drawn like a pen path. Call moveTo() first: lineTo(),
// arc() and append() all continue from end(), which reads the last point and is undefined on an
// empty list.
class Poly
{
public:
    std::vector<Vec2> pts;

    Vec2 end() const { return pts.back(); }
    // Replaces whatever was drawn before, so it starts a new path and does not lift the pen within
    // one.
    void moveTo(Vec2 p) { pts = {p}; }
    void lineTo(Vec2 p)
    {
        const Vec2 a = end();
        // Rounding up keeps each step at 0.05 or less: a line of 0.12 gets 3 steps of 0.04. A line
        // of zero length still adds one point, a duplicate of the last, which controlPoints() has
        // to skip.
        const int n = std::max(1, static_cast<int>(std::ceil(Vec2::distance(a, p) / 0.05f)));
        for (int i = 1; i <= n; ++i)
            pts.push_back(Vec2::lerp(a, p, static_cast<float>(i) / n));
    }
    // An arc around c from angle a0 to a1 (radians); starts with a line to its first point.
    void arc(Vec2 c, float rx, float ry, float a0, float a1)
    {
        // The order of the angles sets the direction: a1 below a0 runs clockwise, since y points
        // up. If the path already ends at the first point, this adds only a duplicate.
        lineTo(c + Vec2(rx * std::cos(a0), ry * std::sin(a0)));
        // Using the larger radius overestimates the length of an ellipse, so the points on its
        // flatter side just come out closer together.
        const float len = std::fabs(a1 - a0) * std::max(rx, ry);
        const int n = std::max(2, static_cast<int>(std::ceil(len / 0.05f)));
        for (int i = 1; i <= n; ++i) {
            const float a = a0 + (a1 - a0) * static_cast<float>(i) / n;
            pts.push_back(c + Vec2(rx * std::cos(a), ry * std::sin(a)));
        }
    }
    void arc(Vec2 c, float r, float a0, float a1) { arc(c, r, r, a0, a1); }
    // The gap between the current end and the first new point is filled by a straight line, so the
    // curve to append should start where the path stops.
    void append(const std::vector<Vec2>& more)
    {
        for (const Vec2& p : more)
            lineTo(p);
    }
    float length() const
    {
        float l = 0;
        for (size_t i = 1; i < pts.size(); ++i)
            l += Vec2::distance(pts[i - 1], pts[i]);
        return l;
    }
};

// A candidate shape before any check. evaluate() turns it into a Rail or gives a reason to drop
// it.
struct Draft
{
    std::string family;
    Poly guide;
    // An upper target: placeSeats() settles for fewer, as long as the first seat fits.
    int seatsWanted = 1;
    float controlSpacing = 0.8f;
};

// Filled step by step by evaluate(). After a failed check it holds only what was built up to then,
// which main() can still draw as a preview.
struct Rail
{
    std::string family;
    std::vector<Vec3> controls;
    std::vector<PathPointConfigData> points;
    // Flat list of first and last indices into points, two per under-pass, both inclusive. They
    // hold only for points sampled from these same controls.
    std::vector<float> bridges;
    std::vector<Vec3> seats;
    std::vector<LEGrassData> grass;
    float length = 0;
};

// --- shape families ---------------------------------------------------------------------------

Poly mirrorX(Poly p)
{
    for (Vec2& v : p.pts)
        v.x = -v.x;
    return p;
}

Poly mirrorY(Poly p)
{
    for (Vec2& v : p.pts)
        v.y = -v.y;
    return p;
}

// Travel runs from the front point to the back one and the back one is the hole, so this swaps the
// start and the hole. The mirrors keep that order.
Poly reversed(Poly p)
{
    std::reverse(p.pts.begin(), p.pts.end());
    return p;
}

// Rows that switch back and forth in a top block and a bottom block, joined along one side; the
// middle of the board stays free for the shooter. `zig` slants the rows into a zigzag.
Poly serpentineBlocks(int rowsTop, int rowsBottom, float spacing, float zig, float gapHalf)
{
    Poly p;
    // A half circle of this radius drops the path by exactly one row spacing, so its end meets the
    // start of the next row.
    const float r = spacing * 0.5f;
    // These are the centres of the U-turns, not the outer edge. With spacing 2.0, r is 1.0 and
    // right is 3.6, so the turn reaches x = 4.6, which is kMaxX.
    const float left = -kMaxX + r, right = kMaxX - r;
    // Top block, starting at the top left and running right.
    float y = kMaxY;
    bool toRight = true;
    p.moveTo({-kMaxX + 0.2f, y});
    for (int row = 0; row < rowsTop; ++row) {
        // The row loses zig in height along its length, so every row slopes down whichever way it
        // runs.
        const float yEnd = y - zig;
        if (toRight) {
            p.lineTo({right, yEnd});
            if (row + 1 < rowsTop)
                p.arc({right, yEnd - r}, r, kPi / 2, -kPi / 2);
        } else {
            p.lineTo({left, yEnd});
            if (row + 1 < rowsTop)
                p.arc({left, yEnd - r}, r, kPi / 2, 3 * kPi / 2);
        }
        // After the last top row toRight is left unflipped, because the code below needs to know
        // on which side that row ended.
        y = yEnd - spacing;
        if (row + 1 < rowsTop)
            toRight = !toRight;
    }
    // Down the side where the last top row ended, to the bottom block.
    const float yLast = y + spacing;
    const float side = toRight ? right : left;
    // yLast undoes the final subtraction of spacing and is the height where the last top row ends.
    // With 3 rows, spacing 2.0 and no zig the rows lie at 8.2, 6.2 and 4.2. With gapHalf 2.2 the
    // bottom rows then start at -2.2 - 1 - 1 = -4.2 and end at -8.2, exactly kMinY.
    const float ySideTop = yLast, yBottomStart = -gapHalf - r;
    const float dir = toRight ? 1.0f : -1.0f;
    // A quarter turn from the row into the vertical side: from 90 to 0 degrees on the right, from
    // 90 to 180 on the left. The arc after the straight line completes the half turn into the
    // bottom block.
    p.arc({side, ySideTop - r}, r, kPi / 2, kPi / 2 - dir * kPi / 2);
    p.lineTo({side + dir * r, yBottomStart});
    p.arc({side, yBottomStart}, r, kPi / 2 - dir * kPi / 2, dir > 0 ? -kPi / 2 : 3 * kPi / 2);
    y = yBottomStart - r;
    toRight = !toRight;
    for (int row = 0; row < rowsBottom; ++row) {
        const float yEnd = y - zig;
        const bool last = row + 1 == rowsBottom;
        // The last row has no turn after it and stops 0.6 before the turn centre, so the hole sits
        // a little in from the side.
        const float endX = last ? (toRight ? right - 0.6f : left + 0.6f) : (toRight ? right : left);
        p.lineTo({endX, yEnd});
        if (!last) {
            if (toRight)
                p.arc({right, yEnd - r}, r, kPi / 2, -kPi / 2);
            else
                p.arc({left, yEnd - r}, r, kPi / 2, 3 * kPi / 2);
        }
        y = yEnd - spacing;
        toRight = !toRight;
    }
    return p;
}

// An elliptical spiral around a centre, from radius (rx0, ry0) to (rx1, ry1) over `turns` turns.
Poly spiral(Vec2 c, float rx0, float ry0, float rx1, float ry1, float turns, float a0, bool ccw)
{
    Poly p;
    const float total = turns * 2 * kPi;
    // Steps are sized for the largest radius, so inner turns are sampled more densely than 0.05.
    const int n = static_cast<int>(total * std::max({rx0, ry0, rx1, ry1}) / 0.05f);
    for (int i = 0; i <= n; ++i) {
        const float f = static_cast<float>(i) / n;
        const float a = a0 + (ccw ? 1.0f : -1.0f) * total * f;
        // Both radii change linearly with the angle, so neighbouring arms stay evenly spaced.
        // Going from 2.3 to 4.6 over 1.6 turns puts them 2.3 / 1.6 = 1.44 apart along x, above
        // kPartGap.
        const Vec2 q = c + Vec2((rx0 + (rx1 - rx0) * f) * std::cos(a), (ry0 + (ry1 - ry0) * f) * std::sin(a));
        if (i == 0)
            p.moveTo(q);
        else
            p.pts.push_back(q);
    }
    return p;
}

// A coil: loops that cross their own track, along a straight guide from a to b, bulging to the
// left of the direction of travel by up to 2b.
std::vector<Vec2> coil(Vec2 a, Vec2 b, int loops, float bulge)
{
    // The points a and b must differ, as the direction is found by dividing by their distance.
    const Vec2 d = b - a;
    const float len = d.length();
    const Vec2 t = d / len, n(-t.y, t.x);
    // x = s*phi - r*sin(phi), y = -r*cos(phi) over phi in [pi, pi + 2 pi loops], shifted so that the
    // coil starts at a and ends at b on the line y = +r.
    const float r = bulge * 0.5f;
    // Forward travel per radian. The track runs backwards at the far side of a loop only while r
    // is greater than s; that is what makes it cross itself. The coils in drafts() have s = 0.5
    // and r of 1.7 or 1.8.
    const float s = len / (2 * kPi * loops);
    std::vector<Vec2> out;
    const int steps = loops * 240;
    for (int i = 0; i <= steps; ++i) {
        const float phi = kPi + 2 * kPi * loops * static_cast<float>(i) / steps;
        const float x = s * (phi - kPi) - r * std::sin(phi);
        const float y = -r * std::cos(phi) - r; // 0 on the guide, loops reach -2r
        // y is zero or negative, so subtracting n * y pushes the loops to the left of travel. With
        // bulge 3.4, r is 1.7 and the loops reach 3.4 from the guide.
        out.push_back(a + t * x - n * y);
    }
    return out;
}

// --- checks ------------------------------------------------------------------------------------

float turnRadius(const std::vector<PathPointConfigData>& pts, size_t i, size_t k)
{
    // Radius of the circle through three points k samples apart; the caller must keep i - k and i
    // + k inside the list. cross is twice the triangle's area, so abc / (4 * area) becomes abc /
    // (2 * cross). Sides 3, 4 and 5 give 60 / 24 = 2.5.
    const Vec2 a = pts[i - k].PathPoint.xy(), b = pts[i].PathPoint.xy(), c = pts[i + k].PathPoint.xy();
    const float ab = Vec2::distance(a, b), bc = Vec2::distance(b, c), ca = Vec2::distance(c, a);
    const float cross = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
    // Points in a line have no finite circle; the huge value passes any minimum radius and avoids
    // a division by zero.
    if (cross < 1e-6f)
        return 1e9f;
    return ab * bc * ca / (2 * cross);
}

std::vector<Vec3> controlPoints(const Poly& guide, float spacing)
{
    std::vector<Vec3> out;
    const float total = guide.length();
    const int n = std::max(3, static_cast<int>(std::round(total / spacing)) + 1);
    const float step = total / static_cast<float>(n - 1);
    out.push_back(Vec3(guide.pts.front(), 0));
    float walked = 0, next = step;
    // Stopping at n - 1 points leaves room for the exact end point below, so rounding in the
    // running sum cannot add an extra one right beside it.
    for (size_t i = 1; i < guide.pts.size() && static_cast<int>(out.size()) < n - 1; ++i) {
        const float seg = Vec2::distance(guide.pts[i - 1], guide.pts[i]);
        // One segment may hold several control points, hence the loop. The test for seg > 0 skips
        // the duplicate points that Poly can contain, which would otherwise divide by zero.
        while (seg > 0 && walked + seg >= next && static_cast<int>(out.size()) < n - 1) {
            const float f = (next - walked) / seg;
            out.push_back(Vec3(Vec2::lerp(guide.pts[i - 1], guide.pts[i], f), 0));
            next += step;
        }
        walked += seg;
    }
    out.push_back(Vec3(guide.pts.back(), 0));
    return out;
}

// Marks the earlier pass of every crossing as under a bridge; false when two parts run alongside
// each other instead of crossing.
bool markBridges(std::vector<PathPointConfigData>& pts, std::string& why)
{
    auto close = ContentChecker::FindCloseApproaches(pts, kCrossGap, 2.5f, false);
    // The clustering below relies on this order: it tests c.First - last.First without an absolute
    // value, and compares only with the newest entry of each cluster.
    std::sort(close.begin(), close.end(), [](auto& a, auto& b) { return a.First < b.First; });
    std::vector<bool> under(pts.size(), false);
    std::vector<std::vector<ContentChecker::CloseApproach>> clusters;
    for (const auto& c : close) {
        bool placed = false;
        for (auto& cl : clusters) {
            const auto& last = cl.back();
            // Pairs belong to one crossing when both of their indices stay close to the previous
            // pair's. The test on Second keeps apart two crossings that one stretch of rail makes
            // with different later parts.
            if (c.First - last.First <= 4 && std::abs(c.Second - last.Second) <= 40) {
                cl.push_back(c);
                placed = true;
                break;
            }
        }
        if (!placed)
            clusters.push_back({c});
    }
    for (const auto& cl : clusters) {
        // The closest pair stands for the whole cluster in the tests of distance and angle.
        auto best =
            *std::min_element(cl.begin(), cl.end(), [](auto& a, auto& b) { return a.Distance < b.Distance; });
        if (best.Distance >= kPartGap)
            continue; // near, but far enough apart to need no bridge
        // Direction of travel around a sample, taken over three points to each side and cut short
        // at the ends of the rail.
        auto dirAt = [&](int i) {
            const size_t lo = static_cast<size_t>(std::max(0, i - 3));
            const size_t hi = std::min(pts.size() - 1, static_cast<size_t>(i + 3));
            return (pts[hi].PathPoint.xy() - pts[lo].PathPoint.xy()).normalized();
        };
        // The absolute value makes opposite directions count as parallel, as in two rows of a
        // serpentine.
        const float cosAngle = std::fabs(Vec2::dot(dirAt(best.First), dirAt(best.Second)));
        // A real crossing meets at 35 degrees or more and comes within 0.9. At 60 degrees the
        // cosine is 0.5, below the limit of 0.819, so it passes. A closest distance between 0.9
        // and 1.15 is refused at any angle, being too near for separate parts and too far for a
        // crossing.
        if (cosAngle > std::cos(35.0f * kPi / 180.0f) || best.Distance > 0.9f) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "parts run alongside at (%.2f, %.2f), %.2f apart",
                          pts[static_cast<size_t>(best.First)].PathPoint.x,
                          pts[static_cast<size_t>(best.First)].PathPoint.y, best.Distance);
            why = buf;
            return false;
        }
        int lo = cl.front().First, hi = cl.front().First;
        for (const auto& c : cl) {
            lo = std::min(lo, c.First);
            hi = std::max(hi, c.First);
        }
        // The under-pass is widened by four samples at each end. The lower limit of 1 keeps the
        // first point of the rail above ground.
        for (int i = std::max(1, lo - 4); i <= std::min(static_cast<int>(pts.size()) - 1, hi + 4); ++i)
            under[static_cast<size_t>(i)] = true;
    }
    // Flags are written only after every cluster has passed, so a refused path keeps the flags it
    // came with.
    for (size_t i = 0; i < pts.size(); ++i)
        pts[i].IsUnderGround = under[i];
    return true;
}

// Turns each run of underground points into its first and last index. Flags on 12 to 20 and 40 to
// 47 give 12, 20, 40, 47; a single point gives the same index twice.
std::vector<float> bridgePairs(const std::vector<PathPointConfigData>& pts)
{
    std::vector<float> out;
    for (size_t i = 0; i < pts.size(); ++i) {
        if (!pts[i].IsUnderGround)
            continue;
        size_t j = i;
        while (j + 1 < pts.size() && pts[j + 1].IsUnderGround)
            ++j;
        out.push_back(static_cast<float>(i));
        out.push_back(static_cast<float>(j));
        // Jumps to the end of the run, so the loop's own increment continues just past it.
        i = j;
    }
    return out;
}

bool placeSeats(Rail& rail, int wanted, std::string& why)
{
    const Vec2 hole = rail.points.back().PathPoint.xy();
    struct Candidate
    {
        Vec2 p;
        float clearance;
    };
    std::vector<Candidate> candidates;
    // Tries a grid of 25 by 37 points around the centre, 0.25 apart, and keeps those that are far
    // enough from both the hole and the rail.
    for (float x = -3.0f; x <= 3.01f; x += 0.25f)
        for (float y = -4.5f; y <= 4.51f; y += 0.25f) {
            const Vec2 p(x, y);
            if (Vec2::distance(p, hole) < kHoleSeatDistance)
                continue;
            const float c = ContentChecker::DistanceToRail(rail.points, Vec3(p, 0));
            if (c >= kSeatClearance)
                candidates.push_back({p, c});
        }
    if (candidates.empty()) {
        why = "no room for the shooter";
        return false;
    }
    // The first seat as near the centre as the rail allows, the others spread around it.
    auto first = *std::min_element(candidates.begin(), candidates.end(), [](auto& a, auto& b) {
        // Lower is better, and one unit of extra clearance makes up for 0.3 of distance. A spot at
        // the centre with clearance 1.8 scores -0.54 and loses to one 0.25 away with clearance
        // 2.8, at -0.59.
        return a.p.length() - 0.3f * a.clearance < b.p.length() - 0.3f * b.clearance;
    });
    if (first.p.length() > 2.5f) {
        why = "the shooter would sit far from the centre";
        return false;
    }
    std::vector<Vec2> seats = {first.p};
    // Adds one seat at a time, each judged against those already chosen. When no candidate
    // qualifies the loop ends with fewer seats than wanted, which is not a failure.
    while (static_cast<int>(seats.size()) < wanted) {
        const Candidate* best = nullptr;
        float bestScore = -1e9f;
        for (const auto& c : candidates) {
            float nearest = 1e9f;
            for (const Vec2& s : seats)
                nearest = std::min(nearest, Vec2::distance(s, c.p));
            // The minimum of 2.6 between seats also rules out the candidates already taken, as
            // their nearest distance is 0.
            if (nearest < 2.6f || c.p.length() > 4.5f || c.clearance < kSeatClearance + 0.1f)
                continue;
            // Distance to other seats stops counting beyond 4, so seats are spread out without
            // being driven to the edge of the area.
            const float score = c.clearance + 0.2f * std::min(nearest, 4.0f) - 0.3f * c.p.length();
            if (score > bestScore) {
                bestScore = score;
                best = &c;
            }
        }
        if (!best)
            break;
        seats.push_back(best->p);
    }
    for (const Vec2& s : seats)
        rail.seats.push_back(Vec3(std::round(s.x * 100) / 100, std::round(s.y * 100) / 100, 0));
    return true;
}

// Walks along the rail and tries to put a tuft beside it every 3 to 5.5 units. Seats must be
// placed first, because tufts keep 1.4 away from them.
void placeGrass(Rail& rail, std::mt19937& rng)
{
    std::uniform_real_distribution<float> u(0, 1);
    const auto arc = ContentChecker::ArcLengths(rail.points);
    float next = 1.5f + 2 * u(rng);
    for (size_t i = 3; i + 3 < rail.points.size(); ++i) {
        if (arc[i] < next)
            continue;
        // Set before a spot is tried, so a stretch with no room is passed over and not retried at
        // the next sample.
        next = arc[i] + 3.0f + 2.5f * u(rng);
        const Vec2 p = rail.points[i].PathPoint.xy();
        const Vec2 t = (rail.points[i + 3].PathPoint.xy() - rail.points[i - 3].PathPoint.xy()).normalized();
        const Vec2 n(-t.y, t.x);
        // This outer loop runs once and only supplies a random first side. The inner loop tries
        // that side, then the other one if the first spot was refused.
        for (float side : {u(rng) < 0.5f ? 1.0f : -1.0f})
            for (int attempt = 0; attempt < 2; ++attempt, side = -side) {
                const Vec2 g = p + n * (side * (0.95f + 0.3f * u(rng)));
                if (std::fabs(g.x) > 5.0f || g.y > 8.8f || g.y < -9.0f)
                    continue;
                // The spot is 0.95 to 1.25 from its own sample, but on a bend or between rows it
                // can land on another part of the rail.
                if (ContentChecker::DistanceToRail(rail.points, Vec3(g, 0)) < 0.8f)
                    continue;
                bool crowded = false;
                for (const Vec3& s : rail.seats)
                    crowded |= Vec2::distance(s.xy(), g) < 1.4f;
                for (const LEGrassData& other : rail.grass)
                    crowded |= Vec2::distance(other.Position.xy(), g) < 1.2f;
                if (crowded)
                    continue;
                LEGrassData grass;
                grass.scale = std::round((0.55f + 0.35f * u(rng)) * 100) / 100;
                grass.rotation = std::round(360 * u(rng));
                grass.Position = Vec3(std::round(g.x * 100) / 100, std::round(g.y * 100) / 100, 0.05f);
                rail.grass.push_back(grass);
                // Ends the attempts once a tuft is placed, so a sample gets one at most.
                attempt = 2;
            }
    }
}

// Builds a rail from a draft and tests it, stopping at the first failure with the reason in why.
// The order matters: bridges need the sampled points, seats need the final path, grass needs the
// seats, and the safe area check needs them all.
bool evaluate(const Draft& draft, Rail& rail, std::mt19937& rng, std::string& why)
{
    rail.family = draft.family;
    rail.controls = controlPoints(draft.guide, draft.controlSpacing);
    // Rounded before sampling, so the path being checked comes from the same values that
    // writeRail() stores.
    for (Vec3& c : rail.controls)
        c = Vec3(std::round(c.x * 1000) / 1000, std::round(c.y * 1000) / 1000, 0);
    // The sampler bends three exactly collinear points by (+1, +1), which would put a kink in every
    // straight stretch; nudge such control points off the line by a hair instead.
    for (int pass = 0; pass < 8; ++pass) {
        bool clean = true;
        const auto pieces = LevelEditorTrakBezierU::Pieces(rail.controls);
        for (size_t i = 0; i < pieces.size(); ++i) {
            Vec3& c = rail.controls[i + 1];
            // A piece whose middle point still equals its control point was not bent by the
            // sampler and needs no nudge.
            if (pieces[i].P1 == c)
                continue;
            clean = false;
            // The nudge is 0.004 at right angles to the line, to alternate sides. On a horizontal
            // stretch one point goes up and the next goes down; moving them all the same way would
            // leave them in line again. It is large enough to survive rounding to 0.001.
            const Vec2 d = (pieces[i].P2.xy() - pieces[i].P0.xy()).normalized();
            const float sign = (i % 2 == 0) ? 1.0f : -1.0f;
            c.x = std::round((c.x - d.y * 0.004f * sign) * 1000) / 1000;
            c.y = std::round((c.y + d.x * 0.004f * sign) * 1000) / 1000;
        }
        // A nudge also changes the neighbouring pieces, so they are all checked again, for at most
        // eight passes.
        if (clean)
            break;
    }
    rail.points = AppExtendHelper::GenerateBallPath(rail.controls, {});
    // The comma sets the reason and then returns false. This test must come early, since the later
    // steps read the last point and windows of neighbouring samples.
    if (rail.points.size() < 10)
        return why = "no points", false;
    for (const auto& p : rail.points)
        if (std::fabs(p.PathPoint.x) > kMaxX + 0.15f || p.PathPoint.y < kMinY - 0.15f ||
            p.PathPoint.y > kMaxY + 0.15f)
            return why = "leaves the board", false;
    // Compares samples six apart, which evens out small jitter; the first and last six points have
    // no full window and are not tested.
    for (size_t i = 6; i + 6 < rail.points.size(); ++i)
        if (turnRadius(rail.points, i, 6) < kMinTurnRadius) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "tight turn at (%.2f, %.2f)", rail.points[i].PathPoint.x,
                          rail.points[i].PathPoint.y);
            return why = buf, false;
        }
    if (!markBridges(rail.points, why))
        return false;
    // Has to follow markBridges(), which has just set the underground flags on these points. Any
    // approach still reported drops the draft.
    if (!ContentChecker::FindCloseApproaches(rail.points, kPartGap, 2.5f, true).empty())
        return why = "parts too close after bridging", false;
    // Taken before the points are sampled again, because the next call rebuilds them from the
    // controls and these index pairs.
    rail.bridges = bridgePairs(rail.points);
    // Re-derive the flags exactly as the game will from the file.
    rail.points = AppExtendHelper::GenerateBallPath(rail.controls, rail.bridges);
    // Each entry of the built path counts as 0.01 units, so 5000 entries make a length of 50.
    // Lengths outside 40 to 90 are dropped.
    rail.length = static_cast<float>(BallPathBuilder::Build(rail.points).size()) * 0.01f;
    if (rail.length < 40 || rail.length > 90) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "length %.1f", rail.length);
        return why = buf, false;
    }
    if (!placeSeats(rail, draft.seatsWanted, why))
        return false;
    placeGrass(rail, rng);
    // Puts the draft into the form the content checker takes, seats and grass included, so a badly
    // placed tuft can also get the rail dropped.
    RailConfig played;
    played.Rail1 = rail.points;
    played.shooterSeatPos = rail.seats;
    for (const LEGrassData& g : rail.grass)
        played.grassDatas.push_back({g.scale, g.Position, {0, 0, g.rotation}});
    if (auto covered = ContentChecker::CheckSafeArea(played, "draft"); !covered.empty())
        return why = covered.front().Reason, false;
    return true;
}

// --- output ------------------------------------------------------------------------------------

nlohmann::ordered_json vec(const Vec3& v)
{
    return {{"x", v.x}, {"y", v.y}, {"z", v.z}};
}

void writeRail(const Rail& rail, int id, const std::filesystem::path& dir)
{
    // The ordered variant keeps the keys in the order they are added here, so the files read and
    // compare consistently.
    nlohmann::ordered_json j;
    j["id"] = id;
    j["family"] = rail.family;
    j["rail1"] = nlohmann::ordered_json::array();
    // Stores the control points, not the sampled path. The indices in rail1PosUnderBridge
    // therefore fit only if a reader samples these points in the same way.
    for (const Vec3& c : rail.controls)
        j["rail1"].push_back(vec(c));
    j["rail1PosUnderBridge"] = rail.bridges;
    j["rail2"] = nlohmann::ordered_json::array();
    j["rail2PosUnderBridge"] = nlohmann::ordered_json::array();
    j["grassDatas"] = nlohmann::ordered_json::array();
    for (const LEGrassData& g : rail.grass)
        j["grassDatas"].push_back(nlohmann::ordered_json{
            {"scale", g.scale}, {"rotation", g.rotation}, {"Position", vec(g.Position)}});
    j["pos"] = nlohmann::ordered_json::array();
    for (const Vec3& s : rail.seats)
        j["pos"].push_back(vec(s));
    std::ofstream(dir / ("rail" + std::to_string(id) + ".json")) << j.dump(1) << "\n";
}

void writeSvg(const Rail& rail, int id, const std::filesystem::path& dir)
{
    // 30 pixels per unit, the board of 11.25 x 20 centred.
    auto X = [](float x) { return (x + 5.625f) * 30; };
    // SVG's y axis points down, so the board's top at y = 10 maps to 0 and its bottom at -10 to
    // 600.
    auto Y = [](float y) { return (10 - y) * 30; };
    std::ofstream o(dir / ("rail" + std::to_string(id) + ".svg"));
    o << "<svg xmlns='http://www.w3.org/2000/svg' width='338' height='600'>"
         "<rect width='338' height='600' fill='#7cb36a'/>";
    for (const LEGrassData& g : rail.grass)
        o << "<circle cx='" << X(g.Position.x) << "' cy='" << Y(g.Position.y) << "' r='" << 12 * g.scale
          << "' fill='#3d7a34'/>";
    // Draws only the samples whose flag matches. The pen lifts wherever the flag changes, so one
    // path element can hold several separate stretches.
    auto strip = [&](bool under, const char* colour, float width) {
        o << "<path fill='none' stroke='" << colour << "' stroke-width='" << width
          << "' stroke-linecap='round' d='";
        bool pen = false;
        for (const auto& p : rail.points) {
            if (p.IsUnderGround != under) {
                pen = false;
                continue;
            }
            o << (pen ? "L" : "M") << X(p.PathPoint.x) << " " << Y(p.PathPoint.y) << " ";
            pen = true;
        }
        o << "'/>";
    };
    // The order of drawing makes the bridges look right: underground stretches first, then the
    // rail above covers them, then a thin centre line. The strips are 28.8 / 30 = 0.96 units wide.
    strip(true, "#6b5a45", 28.8f);
    strip(false, "#c9a36b", 28.8f);
    strip(false, "#8a6a3e", 3);
    for (size_t i = 0; i + 1 < rail.bridges.size(); i += 2) {
        // Bridge deck: drawn across the under-pass.
        const auto& a = rail.points[static_cast<size_t>(rail.bridges[i])].PathPoint;
        const auto& b = rail.points[static_cast<size_t>(rail.bridges[i + 1])].PathPoint;
        o << "<line x1='" << X(a.x) << "' y1='" << Y(a.y) << "' x2='" << X(b.x) << "' y2='" << Y(b.y)
          << "' stroke='#444' stroke-width='2' stroke-dasharray='4 3'/>";
    }
    const auto& s = rail.points.front().PathPoint;
    const auto& e = rail.points.back().PathPoint;
    o << "<circle cx='" << X(s.x) << "' cy='" << Y(s.y) << "' r='10' fill='#2a7de1'/>";
    o << "<circle cx='" << X(e.x) << "' cy='" << Y(e.y) << "' r='14' fill='#111'/>";
    for (const Vec3& seat : rail.seats)
        o << "<circle cx='" << X(seat.x) << "' cy='" << Y(seat.y)
          << "' r='16' fill='none' stroke='#fff' stroke-width='3'/>";
    o << "<text x='6' y='18' font-size='14' fill='#fff'>rail " << id << " " << rail.family << " "
      << rail.length << "</text></svg>\n";
}

// --- the catalogue of drafts -----------------------------------------------------------------

std::vector<Draft> drafts()
{
    std::vector<Draft> out;
    auto add = [&](std::string family, Poly p, int seats) {
        out.push_back({std::move(family), std::move(p), seats, 0.8f});
    };
    // Serpentine and zigzag blocks.
    for (int rows : {3, 2})
        for (float spacing : {2.0f, 2.3f})
            for (float zig : {0.0f, rows == 3 ? 0.25f : 0.9f})
                for (int flip = 0; flip < 4; ++flip) {
                    if (rows == 3 && spacing > 2.1f && zig > 0)
                        continue;
                    Poly p = serpentineBlocks(rows, rows == 3 ? 3 : 2, spacing, zig, 2.2f);
                    // The two bits of flip give four variants: bit 0 swaps left and right, bit 1
                    // swaps top and bottom. Reversing after the vertical mirror makes the path
                    // start in the top half again and end at the bottom.
                    if (flip & 1)
                        p = mirrorX(p);
                    if (flip & 2)
                        p = reversed(mirrorY(p));
                    add(zig > 0 ? "zigzag" : "serpentine", p, 1 + (flip % 3));
                }
    // Uneven blocks: more rows above than below, and the other way round.
    for (float spacing : {2.0f, 2.2f})
        for (int flip = 0; flip < 2; ++flip) {
            Poly p = serpentineBlocks(3, 2, spacing, 0.5f * flip, 2.6f);
            // The vertical mirror puts the block of two rows on top, the horizontal one keeps
            // three rows there.
            add(flip ? "zigzag" : "serpentine", flip ? mirrorY(p) : mirrorX(p), 2);
        }
    // Spirals out around the shooter, to a corner.
    for (float turns : {1.6f, 1.85f, 2.1f})
        for (int dir = 0; dir < 2; ++dir)
            for (float a0 : {-kPi / 2, kPi / 2, 0.0f}) {
                // The inner radii of 2.3 and 2.6 leave the centre clear by more than the 1.8 a
                // seat needs.
                Poly p = spiral({0, 0}, 2.3f, 2.6f, kMaxX, kMaxY - 0.2f, turns, a0, dir == 0);
                add("spiral out", p, 1);
            }
    // Spirals in toward a centre in the top half, led in around the bottom half.
    for (float turns : {1.6f, 2.0f, 2.3f})
        for (int flip = 0; flip < 4; ++flip) {
            // The lead-in runs down the right side, around the bottom and up the left. There the
            // spiral takes over at 180 degrees, clockwise, so the direction carries on smoothly.
            // With ry = 3.9 the spiral's lowest point is at y = 0.35, and the path starts 1.4
            // below that, at -1.05.
            const float x = kMaxX - 0.1f, cy = 4.25f, ry = kMaxY - cy - 0.05f;
            Poly p;
            p.moveTo({x, cy - ry - 1.4f});
            p.lineTo({x, kMinY + x});
            p.arc({0, kMinY + x}, x, 0, -kPi);
            p.lineTo({-x, cy});
            p.append(spiral({0, cy}, x, ry, 1.0f, 1.0f, turns, kPi, false).pts);
            if (flip & 1)
                p = mirrorX(p);
            if (flip & 2)
                p = mirrorY(p);
            add("spiral in", p, 1 + flip % 3);
        }
    // Coils on one side of a U: loops crossing their own track under bridges.
    for (int loops : {2, 3})
        for (float bulge : {3.4f, 3.6f})
            for (int flip = 0; flip < 2; ++flip) {
                Poly p;
                const float x = -kMaxX + 0.2f;
                // The factor 0.5 becomes the forward travel per radian in coil(), so the loops are
                // 3.14 apart whatever their number. Two loops take 6.28 units, from y = 6.0 down
                // to -0.28. Heading down the left side, the loops bulge to the right, into the
                // board.
                const float coilLength = 2 * kPi * loops * 0.5f;
                const float top = loops == 2 ? 6.0f : 7.2f;
                p.moveTo({x, kMaxY});
                p.lineTo({x, top});
                p.append(coil({x, top}, {x, top - coilLength}, loops, bulge));
                p.lineTo({x, kMinY + 1.6f});
                p.arc({0, kMinY + 1.6f}, -x, 1.6f, kPi, 2 * kPi);
                p.lineTo({-x, kMaxY - 0.5f});
                add("coil", flip ? mirrorX(p) : p, 2);
            }
    // Twin arcs: an outer U and an inner U joined by a turn at the top.
    for (float inset : {1.6f, 1.9f})
        for (int flip = 0; flip < 4; ++flip) {
            Poly p;
            const float xo = kMaxX - 0.1f, xi = xo - inset, yc = kMinY + xo;
            // Half the inset, so the turn at the top lands exactly on the inner U. With inset 1.6
            // it goes from x = 4.5 to 2.9 around 3.7. Both lower arcs share one centre, which
            // keeps the gap equal to the inset all the way round.
            const float hr = inset * 0.5f;
            p.moveTo({-xo, kMaxY - 0.2f});
            p.lineTo({-xo, yc});
            p.arc({0, yc}, xo, kPi, 2 * kPi);
            p.lineTo({xo, kMaxY - 0.2f - hr});
            p.arc({xo - hr, kMaxY - 0.2f - hr}, hr, 0, kPi);
            p.lineTo({xi, yc});
            p.arc({0, yc}, xi, 0, -kPi);
            p.lineTo({-xi, kMaxY - 2.4f});
            if (flip & 1)
                p = mirrorX(p);
            if (flip & 2)
                p = mirrorY(p);
            add("twin arcs", p, 1 + flip % 2);
        }
    // A spiral out whose entry crosses over its own arms.
    for (float turns : {1.4f, 1.65f})
        for (int flip = 0; flip < 4; ++flip) {
            Poly p;
            const float r0 = 2.3f;
            // Comes straight down from the top edge and joins the clockwise spiral at angle 0,
            // where that also heads down. The widening arms later pass over this entry line in the
            // upper half.
            p.moveTo({r0, kMaxY});
            p.lineTo({r0, 0.0f});
            p.append(spiral({0, 0}, r0, r0 + 0.3f, kMaxX, kMaxY - 0.6f, turns, 0.0f, false).pts);
            if (flip & 1)
                p = mirrorX(p);
            if (flip & 2)
                p = mirrorY(p);
            add("crossing spiral", p, 1);
        }
    // Waves down one side, across the bottom and up the other.
    for (float amplitude : {0.8f, 1.0f})
        for (int flip = 0; flip < 4; ++flip) {
            Poly p;
            // Leaves room for the wave outside the column: with amplitude 0.8, xc is 3.75 and the
            // wave reaches at most 4.55, inside kMaxX.
            const float xc = kMaxX - amplitude - 0.05f, yc = kMinY + xc + amplitude;
            const float period = 5.6f + amplitude;
            auto side = [&](float sign, float y0, float y1) {
                const int n = static_cast<int>(std::fabs(y1 - y0) / 0.05f);
                for (int i = 0; i <= n; ++i) {
                    const float y = y0 + (y1 - y0) * static_cast<float>(i) / n;
                    // The wave dies out within 1.5 of yc, so each side meets the bottom arc at x =
                    // xc and running vertically, with no kink at the join.
                    const float fade = std::min(1.0f, std::fabs(y - yc) / 1.5f);
                    const Vec2 q(sign * (xc + amplitude * fade * std::sin(2 * kPi * (y - yc) / period)), y);
                    // The first call to side() starts the path and the second continues it after
                    // the arc.
                    if (p.pts.empty())
                        p.moveTo(q);
                    else
                        p.lineTo(q);
                }
            };
            side(-1, kMaxY - 0.1f, yc);
            p.arc({0, yc}, xc, kPi, 2 * kPi);
            side(1, yc, kMaxY - 0.6f);
            if (flip & 1)
                p = mirrorX(p);
            if (flip & 2)
                p = mirrorY(p);
            add("waves", p, 1 + flip % 3);
        }
    // Spirals out around a centre above or below the shooter.
    for (float cy : {1.2f, -1.2f})
        for (float turns : {1.5f, 1.75f})
            for (int dir = 0; dir < 2; ++dir)
                for (float a0 : {0.0f, kPi}) {
                    // Shortens the vertical radius by the offset of the centre. For cy = 1.2 it is
                    // 6.8, so the ellipse stays within y = 8.0.
                    const float ry1 = kMaxY - std::fabs(cy) - 0.2f;
                    add("spiral out", spiral({0, cy}, 2.6f, 3.2f, kMaxX, ry1, turns, a0, dir == 0), 1);
                }
    return out;
}

} // namespace

// Returns 2 for bad arguments, 1 when fewer rails than wanted were kept, and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: rail_generator OUT_DIR [--svg DIR] [--count N]\n");
        return 2;
    }
    std::filesystem::path outDir = argv[1], svgDir;
    int count = 74;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--svg" && i + 1 < argc)
            svgDir = argv[++i];
        else if (a == "--count" && i + 1 < argc)
            count = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    std::filesystem::create_directories(outDir);
    if (!svgDir.empty())
        std::filesystem::create_directories(svgDir);

    // A fixed seed makes runs of one build repeatable. All drafts share the generator, so adding,
    // removing or changing one can shift the grass of those after it.
    std::mt19937 rng(20240611u);
    std::vector<Rail> kept;
    int index = 0;
    for (const Draft& d : drafts()) {
        ++index;
        Rail rail;
        std::string why;
        if (!evaluate(d, rail, rng, why)) {
            std::printf("draft %d (%s): dropped, %s\n", index, d.family.c_str(), why.c_str());
            // Dropped drafts are drawn only if sampling got far enough to give points. They are
            // numbered from 1001 by draft, apart from the low ids of kept rails, and the reason
            // appears in the label.
            if (!svgDir.empty() && !rail.points.empty()) {
                rail.family += " DROPPED " + why;
                writeSvg(rail, 1000 + index, svgDir);
            }
            continue;
        }
        kept.push_back(rail);
    }
    std::printf("%zu of %d drafts kept\n", kept.size(), index);
    // Interleave the families so that neighbouring ids differ in shape.
    std::vector<std::string> families;
    for (const Rail& r : kept)
        if (std::find(families.begin(), families.end(), r.family) == families.end())
            families.push_back(r.family);
    std::vector<Rail> ordered;
    // Each round takes the next rail of every family that still has one. Three rails of A and one
    // of B come out as A, B, A, A. The test on family comes first, so seen counts only rails of
    // that family.
    for (size_t round = 0; ordered.size() < kept.size(); ++round)
        for (const std::string& f : families) {
            size_t seen = 0;
            for (const Rail& r : kept)
                if (r.family == f && seen++ == round)
                    ordered.push_back(r);
        }
    int id = 0;
    for (const Rail& rail : ordered) {
        // Rails beyond the wanted count are left unwritten; given the interleaving, these come
        // from the later rounds.
        if (id == count)
            break;
        ++id;
        writeRail(rail, id, outDir);
        if (!svgDir.empty())
            writeSvg(rail, id, svgDir);
        std::printf("rail%d: %-16s %5.1f units, %zu bridges, %zu seats, %zu grass\n", id, rail.family.c_str(),
                    rail.length, rail.bridges.size() / 2, rail.seats.size(), rail.grass.size());
    }
    // The rails that were kept have already been written by now; the exit code only signals the
    // shortfall.
    if (id < count) {
        std::fprintf(stderr, "only %d rails kept, %d wanted\n", id, count);
        return 1;
    }
    return 0;
}
