/*
 * Draws a rail as textured line strips, with dimmed strips where it passes under itself, bridge
 * decks over those places, and markers at both ends. OnInit looks up the child objects once; some
 * serve only as prototypes for pooled copies. Each OnShow first clears what the last show left,
 * then splits the rail at the bridge stretches of the layout, fills one strip per run, and places
 * decks and markers. Strips and decks are kept between shows and reused by index, so the lists of
 * those in use must be emptied together with hiding the objects.
 */
#include "levels/RenderLine.h"

#include "levels/AreaComponent.h"
#include "levels/BallPathValues.h"
#include "levels/LevelComponent.h"
#include "levels/RenderLineData.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "shell/GameEntry.h"
#include "shell/SpriteAtlasComponent.h"

#include <algorithm>
#include <cmath>

using platform::Vec3;

namespace {

constexpr float kRadToDeg = 57.29577951308232f;

// The point `distance` world units along the line from its first point.
Vec3 pointAlong(const std::vector<PathPointConfigData>& points, float distance)
{
    // Uses up the distance segment by segment. With segments 1 and 2 long, a distance of 1.5
    // leaves 0.5 for the second and lands a quarter of the way along it. A distance past the end
    // gives the last point, so the list must not be empty.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec3 a = points[i - 1].PathPoint, b = points[i].PathPoint;
        const float d = Vec3::distance(a, b);
        if (distance <= d && d > 0)
            return Vec3::lerp(a, b, distance / d);
        distance -= d;
    }
    return points.back().PathPoint;
}

float angleOf(Vec3 direction)
{
    return std::atan2(direction.y, direction.x) * kRadToDeg;
}

// Where the rail crosses over a stretch under a bridge, and the direction of the rail on top.
struct Crossing
{
    Vec3 Point;
    Vec3 UpperDirection;
};

// Every pass of the rail over the stretch (a stretch may run under several turns of a spiral).
std::vector<Crossing> findCrossings(const std::vector<PathPointConfigData>& points, const BridgeSpan& span)
{
    const int n = static_cast<int>(points.size());
    // Clamping lets callers look two points ahead or back near the ends of the rail without
    // leaving the list.
    const auto at = [&](int k) {
        return points[static_cast<std::size_t>(std::clamp(k, 0, n - 1))].PathPoint;
    };
    // Points this close along the rail belong to the stretch itself, not to the rail above it; a
    // pass is a run of rail points that come closer to the stretch than a rail's width.
    constexpr int kMargin = 12;
    constexpr float kNear = 1.0f;
    std::vector<Crossing> crossings;
    // The closest pair of the pass in progress; -1 means no pass is open. finishPass stores the
    // pair and resets all three values, so the next pass starts its own search.
    int bestUpper = -1, bestUnder = -1;
    float best = kNear * kNear;
    auto finishPass = [&] {
        if (bestUpper < 0)
            return;
        Crossing c;
        c.Point = (at(bestUnder) + at(bestUpper)) * 0.5f;
        // The deck sits midway between the two rails in x and y but takes its depth from the lower
        // one.
        c.Point.z = at(bestUnder).z;
        c.UpperDirection = (at(bestUpper + 2) - at(bestUpper - 2)).normalized();
        crossings.push_back(c);
        bestUpper = bestUnder = -1;
        best = kNear * kNear;
    };
    for (int j = 0; j < n; ++j) {
        float nearest = 1e30f;
        int nearestUnder = -1;
        // For a stretch from 40 to 60, points 28 to 72 are left out: they are near only because
        // they are its own continuation. Points under a bridge cannot be the rail on top either.
        const bool candidate = (j < span.First - kMargin || j > span.Last + kMargin) &&
                               !points[static_cast<std::size_t>(j)].IsUnderGround;
        if (candidate)
            for (int i = span.First; i <= span.Last; ++i) {
                const Vec3 d = at(i) - at(j);
                // Squared and without z, since the two rails cross only as seen from the front;
                // the limits it is compared with are squared too.
                const float dd = d.x * d.x + d.y * d.y;
                if (dd < nearest) {
                    nearest = dd;
                    nearestUnder = i;
                }
            }
        // Leaving the near zone closes the pass, so two turns of a spiral over one stretch yield
        // two crossings instead of only the closer one.
        if (!candidate || nearest >= kNear * kNear) {
            finishPass();
            continue;
        }
        if (nearest < best) {
            best = nearest;
            bestUpper = j;
            bestUnder = nearestUnder;
        }
    }
    // A pass may still be open when the rail ends.
    finishPass();
    if (crossings.empty()) {
        // No rail found above it: the deck lies across the stretch at its middle.
        const int mid = (span.First + span.Last) / 2;
        const Vec3 under = (at(mid + 2) - at(mid - 2)).normalized();
        // Turning (x, y) into (-y, x) is a quarter turn, which makes the deck's direction
        // perpendicular to the stretch.
        crossings.push_back({at(mid), Vec3(-under.y, under.x, 0)});
    }
    return crossings;
}

void copyLineSettings(const platform::LineRenderer& from, platform::LineRenderer& to)
{
    to.setStartWidth(from.startWidth());
    to.setEndWidth(from.endWidth());
    to.setStartColor(from.startColor());
    to.setEndColor(from.endColor());
    to.setColor(from.color());
    to.setTextureMode(from.textureMode());
    to.setTileLength(from.tileLength());
    to.setSortingLayer(from.sortingLayer());
    to.setSortingOrder(from.sortingOrder());
    to.setBlendMode(from.blendMode());
    to.setUseWorldSpace(true);
}

// Tiles already laid before `distance`, so the runs of one rail continue one texture.
float tileOffset(const platform::LineRenderer& line, float distance)
{
    // With tiles 2 long, a run starting at distance 5 begins 2.5 tiles in. A tile length of zero
    // gives no offset instead of a division by zero.
    return line.tileLength() > 0 ? distance / line.tileLength() : 0;
}

} // namespace

std::string RenderLine::RailSpriteName(int areaId)
{
    return "rail_" + std::to_string(areaId < 1 || areaId > 6 ? 1 : areaId);
}

void RenderLine::OnInit(void* userData)
{
    Entity::OnInit(userData);
    platform::GameObject& root = gameObject();
    if (platform::GameObject* line = root.find("Line"))
        _line = line->getComponent<platform::LineRenderer>();
    if (platform::GameObject* under = root.find("UnderLine")) {
        _underLine = under->getComponent<platform::LineRenderer>();
        // The object itself stays hidden; its renderer only lends its settings to the strips made
        // in OnShow.
        under->setActive(false);
    }
    _bridgeTemplate = root.find("Bridge");
    if (_bridgeTemplate != nullptr)
        _bridgeTemplate->setActive(false);
    _start = root.find("Start");
    _end = root.find("End");
}

// Pooled objects are switched off, not destroyed, and stay in their pools for the next show. The
// main line is emptied but left active, because OnShow fills it again without activating it.
void RenderLine::clear()
{
    if (_line != nullptr)
        _line->setPositionCount(0);
    for (platform::LineRenderer* run : _railRuns)
        run->gameObject().setActive(false);
    for (platform::LineRenderer* run : _underRuns)
        run->gameObject().setActive(false);
    for (platform::GameObject* b : _bridgeObjects)
        b->setActive(false);
    _railStrips.clear();
    _underStrips.clear();
    _bridges.clear();
}

platform::LineRenderer* RenderLine::strip(std::vector<platform::LineRenderer*>& pool, std::size_t index,
                                          const platform::LineRenderer& prototype, const char* name)
{
    // Grows the pool up to the wanted index, so indices may be requested in any order.
    while (pool.size() <= index) {
        platform::GameObject& go =
            gameObject().scene().create(std::string(name) + "_" + std::to_string(pool.size()), &gameObject());
        go.setLayer(prototype.gameObject().layer());
        pool.push_back(&go.addComponent<platform::LineRenderer>());
    }
    platform::LineRenderer* line = pool[index];
    // Copied on every use, not just on creation, because OnShow changes the colours of the under
    // strips afterwards.
    copyLineSettings(prototype, *line);
    line->gameObject().setActive(true);
    return line;
}

// Needs a bridge template; OnShow checks for one before asking. The template's look is copied only
// when a deck is created, while position and angle are set by the caller each time.
platform::GameObject* RenderLine::bridge(std::size_t index)
{
    while (_bridgeObjects.size() <= index) {
        platform::GameObject& go =
            gameObject().scene().create("Bridge_" + std::to_string(_bridgeObjects.size()), &gameObject());
        go.setLayer(_bridgeTemplate->layer());
        if (const auto* from = _bridgeTemplate->getComponent<platform::SpriteRenderer>()) {
            auto& r = go.addComponent<platform::SpriteRenderer>(from->spriteName());
            r.setSortingLayer(from->sortingLayer());
            r.setSortingOrder(from->sortingOrder());
            r.setColor(from->color());
            r.setSize(from->size());
        }
        go.transform().setLocalScale(_bridgeTemplate->transform().localScale());
        _bridgeObjects.push_back(&go);
    }
    platform::GameObject* b = _bridgeObjects[index];
    b->setActive(true);
    return b;
}

void RenderLine::OnShow(void* userData)
{
    Entity::OnShow(userData);
    // Comes before the checks below, so a show without usable data leaves an empty line and not
    // the previous rail.
    clear();
    const auto* data = GetEntityData<RenderLineData>();
    if (data == nullptr || _line == nullptr)
        return;
    const std::vector<PathPointConfigData>& points = data->LinePoints();
    if (points.size() < 2)
        return;

    int area = 1;
    if (GameEntry::Area() != nullptr)
        area = GameEntry::Area()->GetCurAreaId();
    const platform::Sprite* material =
        GameEntry::SpriteAtlas() ? GameEntry::SpriteAtlas()->GetRailMaterial(area) : nullptr;
    const std::string railSprite = material != nullptr ? material->name() : RailSpriteName(area);

    // The rail runs between the stretches under bridges; each run and stretch is one strip.
    const RailDrawLayout layout =
        RailDrawData::Build(points, BallPathValues::BallPath, BallPathValues::BallRadiusIndex);
    // Running length from the first point to each point, used to carry the texture on from strip
    // to strip.
    std::vector<float> distance(points.size(), 0);
    for (std::size_t i = 1; i < points.size(); ++i)
        distance[i] = distance[i - 1] + Vec3::distance(points[i - 1].PathPoint, points[i].PathPoint);
    auto fill = [&](platform::LineRenderer& line, int first, int last) {
        // Under strips reach one point beyond their stretch, which can fall outside the rail when
        // the stretch touches an end. Both ends are inclusive, hence the + 1 in the count.
        first = std::max(first, 0);
        last = std::min(last, static_cast<int>(points.size()) - 1);
        line.setPositions(&layout.LinePositions[static_cast<std::size_t>(first)], last - first + 1);
        line.setSprite(railSprite);
        line.setTextureOffset(tileOffset(line, distance[static_cast<std::size_t>(first)]));
    };
    const int lastPoint = static_cast<int>(points.size()) - 1;
    int runStart = 0;
    std::size_t runs = 0;
    auto addRun = [&](int first, int last) {
        if (last <= first)
            return;
        // The first run uses the scene's own line; run 1 takes pool entry 0, run 2 entry 1, and so
        // on.
        platform::LineRenderer* line = runs == 0 ? _line : strip(_railRuns, runs - 1, *_line, "Line");
        ++runs;
        fill(*line, first, last);
        _railStrips.push_back(line);
    };
    for (std::size_t k = 0; k < layout.Bridges.size(); ++k) {
        const BridgeSpan& span = layout.Bridges[k];
        addRun(runStart, span.First);
        // The next run starts on the stretch's last point, as the previous one ended on its first,
        // so the strips meet without a gap.
        runStart = span.Last;
        if (_underLine != nullptr) {
            // Dims in and out over a few points at each end, so the stretch does not start with a seam.
            const platform::Color dim = _underLine->color();
            const int fade = std::min(6, (span.Last - span.First) / 3);
            // A stretch from 10 to 40 has a fade of 6 and cuts at 9, 16, 34 and 41. The parts then
            // cover 9 to 17, 16 to 35 and 34 to 41, the first two running one point on so that
            // neighbours overlap. The division by 3 keeps the fades from meeting on short
            // stretches.
            const int cuts[4] = {span.First - 1, span.First + fade, span.Last - fade, span.Last + 1};
            for (int part = 0; part < 3; ++part) {
                platform::LineRenderer* under =
                    strip(_underRuns, _underStrips.size(), *_underLine, "UnderLine");
                fill(*under, cuts[part], cuts[part + 1] + (part < 2 ? 1 : 0));
                // Replaces the tint copied from the prototype, so the dimming comes from the end
                // colours alone: white to dim, dim throughout, dim to white.
                under->setColor(platform::Color::white());
                under->setStartColor(part == 0 ? platform::Color::white() : dim);
                under->setEndColor(part == 2 ? platform::Color::white() : dim);
                _underStrips.push_back(under);
            }
        }
        if (_bridgeTemplate != nullptr)
            for (const Crossing& crossing : findCrossings(points, span)) {
                // The number of decks in use is the next free index, across all stretches of this
                // show.
                platform::GameObject* deck = bridge(_bridges.size());
                deck->transform().setPosition(crossing.Point + Vec3(0, 0, -0.01f));
                deck->transform().setLocalEulerAngles(Vec3(0, 0, angleOf(crossing.UpperDirection)));
                _bridges.push_back(deck);
            }
    }
    // The rest after the last bridge, or the whole rail when there is none.
    addRun(runStart, lastPoint);

    if (_start != nullptr) {
        const int a = area - 1;
        // Shows one child per area: area 1 picks child 0, and an area beyond the children picks
        // the last. The clamp is evaluated only inside the loop, so its upper bound is never -1.
        for (int i = 0; i < _start->childCount(); ++i)
            _start->child(i)->setActive(i == std::clamp(a, 0, _start->childCount() - 1));
        _start->transform().setPosition(layout.StartPosition);
        // Along the first ball's way; the ball path of another rail (or none) gives no direction.
        float angle = layout.StartAngleZ;
        // The layout's angle was built from the shared ball path, so it counts only if that path
        // starts where this rail does.
        const bool pathMatches =
            static_cast<int>(BallPathValues::BallPath.size()) > BallPathValues::BallRadiusIndex &&
            (BallPathValues::BallPath.front().Point.xy() - points.front().PathPoint.xy()).length() < 0.05f;
        if (!pathMatches) {
            const float r = BallPathValues::BallRadius;
            // Takes the heading from the rail itself, between half a ball radius and a full radius
            // along it.
            angle = angleOf(pointAlong(points, r) - pointAlong(points, r * 0.5f));
        }
        _start->transform().setLocalEulerAngles(Vec3(0, 0, angle));
        // A marker turned to head left is mirrored as well, so its light still falls from above.
        const bool headsLeft = std::cos(angle / kRadToDeg) < 0;
        for (int i = 0; i < _start->childCount(); ++i)
            if (auto* marker = _start->child(i)->getComponent<platform::SpriteRenderer>())
                marker->setFlipY(headsLeft);
    }
    if (_end != nullptr) {
        _end->transform().setPosition(layout.EndPosition);
        _end->transform().setLocalRotation(platform::Quat::identity());
    }
}

void RenderLine::OnHide(bool isShutdown, void* userData)
{
    // The strips and decks are left as they are; the next OnShow clears them.
    Entity::OnHide(isShutdown, userData);
}
