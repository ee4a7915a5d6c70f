/*
 * Checks the game's content and returns the faults as a list of problems, each with a kind, a
 * source and a text. There are two entry points: CheckFolder loads the levels and rails through
 * LevelCatalog and then measures each rail and level, while CheckDataFiles parses the tables,
 * dictionaries and input actions and adds the guide and screen text checks. The geometric checks
 * share the helpers for arc length, close approaches and distance to the rail. No state is kept
 * between calls, and a fault in one file does not stop the checks of the others.
 */
#include "levels/ContentChecker.h"

#include "levels/AppExtendHelper.h"
#include "levels/BallPathBuilder.h"
#include "levels/BoardExtents.h"
#include "levels/DRFirstGuide.h"
#include "levels/DataTableExtension.h"
#include "levels/FormTextCheck.h"
#include "levels/GameBallsGenerator.h"
#include "levels/GuideElements.h"
#include "platform/engine/InputActions.h"
#include "platform/engine/Scene.h"
#include "platform/framework/DataTableComponent.h"
#include "platform/framework/LocalizationComponent.h"
#include "shell/GameCameraComponent.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <unordered_map>

using platform::Vec3;

namespace {

// Formats up to three numbers. They arrive as doubles, so the format must use %g or %f even for
// whole numbers: an int passed in is converted, and %d would misread it. Text beyond 159
// characters is cut off.
std::string fmt(const char* format, double a, double b = 0, double c = 0)
{
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

} // namespace

// Runs the files through real table and dictionary components on a scratch scene, so a file counts
// as malformed when those components refuse it. The scene and what was parsed into it are gone on
// return.
std::vector<ContentProblem> ContentChecker::CheckDataFiles(const std::string& assetsDir)
{
    namespace fs = std::filesystem;
    std::vector<ContentProblem> out;
    const fs::path root = fs::path(assetsDir) / "GameMain";
    platform::Scene scene;
    platform::GameObject& host = scene.create("ContentCheck");
    auto& tables = host.addComponent<platform::DataTableComponent>();
    auto& dictionaries = host.addComponent<platform::LocalizationComponent>();
    std::string text, error;
    // Fills the shared text buffer. The callers parse only after a true result, so a missing file
    // gives one problem and the previous file's text is never parsed in its place.
    auto read = [&](const std::string& file) {
        if (LevelCatalog::ReadFile((root / file).string(), text))
            return true;
        out.push_back({ContentIssueKind::MissingFile, file, "the file is missing or unreadable"});
        return false;
    };
    for (const std::string& name : DataTableExtension::GameTableNames()) {
        const std::string file = "DataTables/" + name + ".txt";
        if (read(file) && !DataTableExtension::ParseDataTable(tables, name, text, &error))
            out.push_back({ContentIssueKind::MalformedFile, file, error});
    }
    // With an error code a folder that cannot be opened gives an empty loop instead of an
    // exception; the same holds for the Dictionaries folder inside.
    std::error_code ec;
    for (const auto& language : fs::directory_iterator(root / "Localization", ec)) {
        const fs::path folder = language.path() / "Dictionaries";
        const platform::Language lang = platform::LanguageFromVariant(language.path().filename().string());
        // A folder name that maps to no known language is still parsed, as English.
        dictionaries.SetLanguage(lang == platform::Language::Unspecified ? platform::Language::English
                                                                         : lang);
        for (const auto& f : fs::directory_iterator(folder, ec)) {
            const std::string file = fs::relative(f.path(), root, ec).string();
            // Empties the store before each file, so that strings left from the previous
            // dictionary play no part in parsing this one.
            dictionaries.RemoveAllRawStrings();
            if (read(file) && !dictionaries.ParseData(text, &error))
                out.push_back({ContentIssueKind::MalformedFile, file, error});
        }
    }
    for (ContentProblem& p : CheckGuides(assetsDir))
        out.push_back(std::move(p));
    for (ContentProblem& p : FormTextCheck::Check(assetsDir))
        out.push_back(std::move(p));
    const std::string actions = "Configs/InputAcions.json";
    if (read(actions) && !platform::InputActionAsset::FromJson(text, &error))
        out.push_back({ContentIssueKind::MalformedFile, actions, error});
    return out;
}

// Checks that each first-time guide belongs to an existing level that has the element it explains,
// and that no level has two guides. It reads the table again into a component of its own, so it
// does not depend on what CheckDataFiles has parsed.
std::vector<ContentProblem> ContentChecker::CheckGuides(const std::string& assetsDir)
{
    namespace fs = std::filesystem;
    std::vector<ContentProblem> out;
    const fs::path root = fs::path(assetsDir) / "GameMain";
    const std::string file = "DataTables/FirstGuide.txt";
    std::string text, error;
    if (!LevelCatalog::ReadFile((root / file).string(), text))
        return out; // reported with the other tables
    platform::Scene scene;
    auto& tables = scene.create("GuideCheck").addComponent<platform::DataTableComponent>();
    if (!DataTableExtension::ParseDataTable(tables, "FirstGuide", text, &error))
        return out;
    auto* table = tables.GetDataTable<DRFirstGuide>();
    if (table == nullptr)
        return out;
    const std::string folder = (root / "InGameConfig").string();
    LevelCatalog catalog;
    catalog.LoadFolder(folder, CountFiles(folder, "level"), CountFiles(folder, "rail"));
    // Level id to guide id. Only the failure of the insert is used, to spot a second guide for a
    // level.
    std::map<int, int> guideOfLevel;
    for (const DRFirstGuide* row : table->GetAllDataRows()) {
        // The row id doubles as the guide type, so the ids in the table must match the values of
        // FirstGuideType.
        const auto type = static_cast<FirstGuideType>(row->Id());
        const std::string where =
            file + ": guide " + std::to_string(row->Id()) + " on level " + std::to_string(row->LevelId());
        // If guides 2 and 5 both name level 3, the row that comes second is reported, and its
        // element is not checked.
        if (!guideOfLevel.emplace(row->LevelId(), row->Id()).second) {
            out.push_back({ContentIssueKind::BadValue, where, "the level has a guide already"});
            continue;
        }
        const LevelConfig* level = catalog.FindLevel(row->LevelId());
        if (level == nullptr)
            out.push_back({ContentIssueKind::MissingFile, where, "the level does not exist"});
        else if (!GuideElements::LevelBringsElement(*level, type))
            out.push_back({ContentIssueKind::GuideWithoutElement, where,
                           std::string("the level has no ") + GuideElements::ElementName(type)});
    }
    return out;
}

// Counts files numbered from 1 without a gap: with level1, level2 and level4 the result is 2. A
// file after a gap is therefore reached only if the caller of CheckFolder passes a higher limit.
// An error from the file system ends the count like a missing file.
int ContentChecker::CountFiles(const std::string& folder, const std::string& prefix)
{
    int n = 0;
    std::error_code ec;
    while (std::filesystem::exists(std::filesystem::path(folder) / (prefix + std::to_string(n + 1) + ".json"),
                                   ec))
        ++n;
    return n;
}

// Distance along the rail from the first point to each point, as a running sum: steps of 0.5 and
// 0.7 give 0, 0.5 and 1.2. The difference of two entries is then the length of rail between them,
// which FindCloseApproaches uses. No points give an empty list.
std::vector<float> ContentChecker::ArcLengths(const std::vector<PathPointConfigData>& points)
{
    std::vector<float> arc(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i)
        arc[i] = arc[i - 1] + Vec3::distance(points[i - 1].PathPoint, points[i].PathPoint);
    return arc;
}

// Finds pairs of points nearer than distance in x-y although more than arcGap of rail lies between
// them. Points are sorted into square cells with sides of that distance, so a partner can lie only
// in the point's own cell or the eight around it, which avoids comparing all pairs. Pairs come out
// in order of their first index, and the search stops at maxPairs.
std::vector<ContentChecker::CloseApproach>
ContentChecker::FindCloseApproaches(const std::vector<PathPointConfigData>& points, float distance,
                                    float arcGap, bool skipUnderGround, std::size_t maxPairs)
{
    std::vector<CloseApproach> out;
    // Written as a negation so that NaN is refused as well as zero and negative values; the
    // distance is a divisor in cellOf.
    if (points.empty() || !(distance > 0))
        return out;
    const std::vector<float> arc = ArcLengths(points);
    // Floor, not truncation, keeps the cells equally wide across zero: with a distance of 0.5,
    // -0.3 falls in cell -1 and 0.3 in cell 0.
    auto cellOf = [&](float v) { return static_cast<long long>(std::floor(v / distance)); };
    // Puts the x cell in the upper 32 bits and the y cell in the lower. The mask removes the sign
    // bits of a negative y cell, which would otherwise flip the x half. Keys are distinct as long
    // as both cell numbers fit in 32 bits.
    auto key = [](long long cx, long long cy) { return (cx << 32) ^ (cy & 0xffffffffLL); };
    std::unordered_map<long long, std::vector<int>> grid;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3& p = points[i].PathPoint;
        // Infinity and NaN have no cell: converting them to an integer is undefined.
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            continue;
        grid[key(cellOf(p.x), cellOf(p.y))].push_back(static_cast<int>(i));
    }
    const float d2 = distance * distance;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3& p = points[i].PathPoint;
        // Points under a bridge were still put in the grid; they are left out here as the first of
        // a pair and again below as the second.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || (skipUnderGround && points[i].IsUnderGround))
            continue;
        const long long cx = cellOf(p.x), cy = cellOf(p.y);
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                // Uses find because the index operator would insert an empty cell for each miss.
                auto it = grid.find(key(cx + dx, cy + dy));
                if (it == grid.end())
                    continue;
                for (int j : it->second) {
                    // Taking only later points leaves out the point itself and gives each pair
                    // once. The arc test drops neighbours that are close simply because they
                    // follow each other: with an arcGap of 2, points at 3.0 and 4.5 along the rail
                    // are skipped, while 3.0 and 5.5 are compared.
                    if (j <= static_cast<int>(i) || arc[static_cast<size_t>(j)] - arc[i] <= arcGap)
                        continue;
                    // One bridged point is enough to excuse the pair, since at a crossing only one
                    // of the two parts runs under the bridge.
                    if (skipUnderGround && points[static_cast<size_t>(j)].IsUnderGround)
                        continue;
                    const Vec3& q = points[static_cast<size_t>(j)].PathPoint;
                    const float ddx = p.x - q.x, ddy = p.y - q.y;
                    const float dd = ddx * ddx + ddy * ddy;
                    // Compares squares, so the root is taken only for pairs that are reported.
                    if (dd < d2) {
                        out.push_back({static_cast<int>(i), j, std::sqrt(dd)});
                        // Bounds the result on a rail that lies on top of itself, where the number
                        // of pairs could grow with the square of the point count.
                        if (out.size() >= maxPairs)
                            return out;
                    }
                }
            }
    }
    return out;
}

// Distance in x-y to the nearest sampled point, not to the line between samples: for points (0, 0)
// and (1, 0), a position of (0.5, 0) gives 0.5. Without points the result is infinity, so the
// clearance tests in CheckRail report nothing.
float ContentChecker::DistanceToRail(const std::vector<PathPointConfigData>& points, Vec3 p)
{
    float best = std::numeric_limits<float>::infinity();
    for (const PathPointConfigData& q : points) {
        const float dx = p.x - q.PathPoint.x, dy = p.y - q.PathPoint.y;
        best = std::min(best, dx * dx + dy * dy);
    }
    return std::sqrt(best);
}

// The list is flat, with the first and last sample of each bridge in turn. A range of a single
// sample is allowed, and with 100 samples the highest last index is 99.
std::vector<ContentProblem> ContentChecker::CheckBridgeRanges(const std::vector<float>& bridges,
                                                              int sampleCount, const std::string& source)
{
    std::vector<ContentProblem> out;
    // Stops before an unpaired last entry: of 10, 40, 60 only the pair (10, 40) is checked.
    for (size_t i = 0; i + 1 < bridges.size(); i += 2) {
        const float first = bridges[i], last = bridges[i + 1];
        if (last < first || first < 0 || last >= static_cast<float>(sampleCount))
            out.push_back({ContentIssueKind::BadBridgeRange, source,
                           fmt("bridge (%g, %g) must run forwards within the rail's %g samples", first, last,
                               sampleCount)});
    }
    return out;
}

// Holds one rail against the rules: length, board edges, overlaps, seats, hole and grass. The
// tests are independent, so one call can report several kinds of fault.
std::vector<ContentProblem> ContentChecker::CheckRail(const RailConfig& rail, const std::string& source,
                                                      const ContentRules& rules)
{
    std::vector<ContentProblem> out;
    auto add = [&](ContentIssueKind kind, std::string why) { out.push_back({kind, source, std::move(why)}); };
    const auto& points = rail.Rail1;

    // The path is built only for its number of samples, with the builder's default spacing and
    // radius.
    const int pathLength = static_cast<int>(BallPathBuilder::Build(points).size());
    if (std::string why = LevelCatalog::CheckBallPathForLevel(pathLength, 0); !why.empty())
        add(ContentIssueKind::RailTooShort, why);

    // The negated comparison also catches a NaN coordinate, for which a plain "greater than" would
    // be false. The first point outside is enough, as a rail that leaves the board usually does so
    // with many points in a row.
    for (const PathPointConfigData& p : points)
        if (!(std::fabs(p.PathPoint.x) <= rules.BoardHalfWidth &&
              std::fabs(p.PathPoint.y) <= rules.BoardHalfHeight)) {
            add(ContentIssueKind::RailOffBoard,
                fmt("rail point (%.2f, %.2f) lies outside the board", p.PathPoint.x, p.PathPoint.y));
            break;
        }

    // Passing true leaves out points under a bridge, where a rail may cross itself.
    const auto close = FindCloseApproaches(points, rules.OverlapDistance, rules.OverlapArcGap, true);
    if (!close.empty()) {
        // The search runs along the rail, so the front pair is one with the lowest first index.
        const auto& c = close.front();
        const Vec3& p = points[static_cast<size_t>(c.First)].PathPoint;
        // Joined from two calls because fmt takes at most three numbers. A list that has reached
        // the limit may be incomplete, hence "at least" before its size.
        add(ContentIssueKind::RailOverlap,
            fmt("rail points %g and %g", c.First, c.Second) +
                fmt(" come within %.2f of each other at (%.2f, %.2f) with no bridge", c.Distance, p.x, p.y) +
                " (" + (close.size() >= MaxCloseApproaches ? "at least " : "") +
                std::to_string(close.size()) + " close pairs)");
    }

    const int seats = static_cast<int>(rail.shooterSeatPos.size());
    if (seats < rules.MinSeats || seats > rules.MaxSeats)
        add(ContentIssueKind::SeatCount, std::to_string(seats) + " shooter seats; a rail has " +
                                             std::to_string(rules.MinSeats) + " to " +
                                             std::to_string(rules.MaxSeats));
    // Each seat is tested on its own, and one seat can be reported both for the rail and for the
    // hole.
    for (const Vec3& seat : rail.shooterSeatPos) {
        const float d = DistanceToRail(points, seat);
        if (d < rules.SeatClearance)
            add(ContentIssueKind::SeatOnRail,
                fmt("the seat at (%.2f, %.2f) is %.2f from the rail", seat.x, seat.y, d) +
                    fmt("; seats keep %.2f clear", rules.SeatClearance));
        // The last rail point is the hole, as in BoardExtents::Pieces. Both heights are set to 0
        // so that only the distance on the board counts.
        if (!points.empty()) {
            const float h = Vec3::distance(Vec3(seat.x, seat.y, 0),
                                           Vec3(points.back().PathPoint.x, points.back().PathPoint.y, 0));
            if (h < rules.HoleSeatDistance)
                add(ContentIssueKind::HoleNearSeat,
                    fmt("the hole is %.2f from the seat at (%.2f, %.2f)", h, seat.x, seat.y));
        }
    }
    for (const GrassData& g : rail.grassDatas) {
        const float d = DistanceToRail(points, g.Position);
        if (d < rules.GrassClearance) {
            add(ContentIssueKind::GrassOnRail,
                fmt("grass at (%.2f, %.2f) lies %.2f from the rail", g.Position.x, g.Position.y, d));
            // One piece of grass per rail is reported; the next shows up once this one is moved.
            break;
        }
    }
    return out;
}

const std::vector<ContentChecker::Screen>& ContentChecker::SafeAreaScreens()
{
    // 9:20, the 9:16 reference (the window's default) and 3:4.
    static const std::vector<Screen> screens = {{1080, 2400}, {540, 960}, {768, 1024}};
    return screens;
}

// Fits the board camera to the rail for each screen size, as a fitted view depends on the screen's
// shape, and tests every piece's disc against the rectangle that the bars leave free. The pieces
// and their bounds are in world units, so they are worked out once for all screens.
std::vector<ContentProblem> ContentChecker::CheckSafeArea(const RailConfig& rail, const std::string& source)
{
    std::vector<ContentProblem> out;
    const std::vector<BoardPiece> pieces = BoardExtents::Pieces(rail);
    const BoardBounds bounds = BoardExtents::Bounds(rail);
    for (const Screen& screen : SafeAreaScreens()) {
        const auto w = static_cast<float>(screen.Width), h = static_cast<float>(screen.Height);
        // A new camera for each size keeps one fit from influencing the next. The screen goes in
        // first, then the board, and the view is read last.
        GameCameraComponent camera;
        camera.FitScreen(w, h);
        camera.FitBoard(bounds);
        const BoardView view = camera.BoardViewFitted();
        const BoardBounds safe = BoardSafeArea(w, h).SafeRect(view);
        // One line per kind of piece and edge: the first piece found and how many more.
        struct Found
        {
            const BoardPiece* first = nullptr;
            int count = 0;
        };
        static const char* const edges[] = {"the top bar", "the bottom bar", "the left side",
                                            "the right side"};
        // Keyed by piece kind and edge number. The map is ordered, so the report lists the kinds
        // in enum order and, within a kind, the edges in the order of the names above.
        std::map<std::pair<int, int>, Found> found;
        // World units. The camera is fitted to these same pieces, so the outermost can end up
        // right on an edge, and rounding alone must not report it: with an edge at 8, a disc
        // reaching 8.004 passes and one reaching 8.006 does not.
        constexpr float slack = 0.005f;
        for (const BoardPiece& p : pieces) {
            // The order of the four tests must match the edge names: top, bottom, left, right. One
            // piece can be cut by several edges and then counts under each.
            const bool cut[] = {
                p.Centre.y + p.Radius > safe.MaxY + slack, p.Centre.y - p.Radius < safe.MinY - slack,
                p.Centre.x - p.Radius<safe.MinX - slack, p.Centre.x + p.Radius> safe.MaxX + slack};
            for (int e = 0; e < 4; ++e)
                if (cut[e]) {
                    Found& f = found[{static_cast<int>(p.Kind), e}];
                    // Points into the pieces list, which must not change while the entries are in
                    // use. Pieces of a kind are listed by index, so the first found has the
                    // lowest.
                    if (f.first == nullptr)
                        f.first = &p;
                    ++f.count;
                }
        }
        for (const auto& [key, f] : found) {
            std::string why = std::to_string(screen.Width) + "x" + std::to_string(screen.Height) + ": " +
                              edges[key.second] + " covers the " + BoardExtents::KindName(f.first->Kind) +
                              fmt(" at (%.2f, %.2f)", f.first->Centre.x, f.first->Centre.y);
            // The first piece is already named, so a count of 5 reads "and 4 more".
            if (f.count > 1)
                why += " and " + std::to_string(f.count - 1) + " more";
            why += fmt(" (camera size %.2f at (%.2f, %.2f))", view.Size, view.Centre.x, view.Centre.y);
            out.push_back({ContentIssueKind::UnderHudBar, source, std::move(why)});
        }
    }
    return out;
}

// Checks what the level's own file decides: playability, collectable positions, hand-written
// balls, star scores and the target of its mode. It does not look at the rail, which CheckFolder
// handles separately.
std::vector<ContentProblem> ContentChecker::CheckLevel(const LevelConfig& level, const std::string& source)
{
    std::vector<ContentProblem> out;
    auto add = [&](ContentIssueKind kind, std::string why) { out.push_back({kind, source, std::move(why)}); };
    const BallsConfigData& b = level.generalBalls;

    // Filled in by the call below, and used only when the returned text is not empty.
    ContentIssueKind kind = ContentIssueKind::None;
    if (std::string why = AppExtendHelper::CheckPlayableLevel(level, &kind); !why.empty())
        add(kind, why);

    const int generated = GameBallsGenerator::GeneratedLength(b);
    // The pairs hold pointers, so the position lists are not copied. Positions count from 0: with
    // 50 generated balls, 49 is the last valid one and 50 is reported.
    for (auto [name, list] :
         {std::pair{"birdBallPos", &b.BirdBallPos}, std::pair{"fairyBallPos", &b.FairyBallPos}})
        for (int pos : *list)
            if (pos < 0 || pos >= generated)
                add(ContentIssueKind::CollectPastChain, std::string("'") + name + "' position " +
                                                            std::to_string(pos) + " lies past the " +
                                                            std::to_string(generated) + " generated balls");

    std::vector<std::string> skipped;
    // Hands over the skipped list so that the tokens left out of the result can be reported too.
    const std::vector<int> bullets = GameBallsGenerator::ParseIntList(b.customShootballs, &skipped);
    // Numbers that parse but name no colour join the skipped tokens, and the loop after this
    // reports both alike.
    for (int t : bullets)
        if (t < 1 || t > 6)
            skipped.push_back(std::to_string(t));
    for (const std::string& s : skipped)
        add(ContentIssueKind::UnknownBulletToken, "'customShootballs' token \"" + s + "\" is no colour ball");

    // Hand-written balls of a colour the level does not switch on never match the chain.
    auto colourOn = [&](int t) {
        // Ids outside 1 to 6 pass, because only the six colours can be switched on or off.
        // BallTypes starts at 0, so colour 3 is on when BallTypes[2] is 1; a colour beyond the end
        // of a short list counts as off.
        return t < 1 || t > 6 ||
               (static_cast<size_t>(t - 1) < b.BallTypes.size() &&
                b.BallTypes[static_cast<size_t>(t - 1)] == 1);
    };
    for (const HeadBallToken& token : GameBallsGenerator::ParseCustomLevelBalls(b.customLevelBalls))
        if (!colourOn(token.TypeId)) {
            add(ContentIssueKind::UnknownHeadToken, "'customLevelBalls' uses colour " +
                                                        std::to_string(token.TypeId) +
                                                        ", which the level does not switch on");
            // The first such colour is enough for this list; customShootballs is judged separately
            // below.
            break;
        }
    for (int t : bullets)
        if (t >= 1 && t <= 6 && !colourOn(t)) {
            add(ContentIssueKind::UnknownBulletToken, "'customShootballs' uses colour " + std::to_string(t) +
                                                          ", which the level does not switch on");
            break;
        }

    // The star bar places its markers by score; nearer than a fifth of the bar they overlap.
    if (b.Star3Score > 0 && b.Star2Score * 5 > b.Star3Score * 4)
        add(ContentIssueKind::StarsTooClose,
            "'star2Score' " + std::to_string(b.Star2Score) + " lies within a fifth of 'star3Score' " +
                std::to_string(b.Star3Score) + ": their markers on the star bar overlap");

    // Mode 1 is won by collecting, so either list alone is enough to give the level a target.
    if (level.LevelMode == 1 && b.BirdBallPos.empty() && b.FairyBallPos.empty())
        add(ContentIssueKind::BadTarget, "a collect level without birds or fairies is won at once");
    // In mode 2 the argument is the time limit in seconds, so zero and negative values are both
    // refused.
    if (level.LevelMode == 2 && level.LevelModeArgs <= 0)
        add(ContentIssueKind::BadTarget, "a timed level needs 'levelModeArgs' seconds");
    return out;
}

// Checks a folder of numbered level and rail files. A limit of zero or less means counting the
// files in the folder. The report starts with the catalogue's own loading problems, followed by
// those of the rails in number order and then those of the levels.
ContentReport ContentChecker::CheckFolder(const std::string& folder, int maxLevel, int maxRail,
                                          const ContentRules& rules)
{
    if (maxLevel <= 0)
        maxLevel = CountFiles(folder, "level");
    if (maxRail <= 0)
        maxRail = CountFiles(folder, "rail");
    LevelCatalog catalog;
    catalog.LoadFolder(folder, maxLevel, maxRail);

    ContentReport report;
    report.Issues = catalog.Problems();
    // These are the highest numbers tried, not successes: a file that could not be read still
    // counts.
    report.LevelsChecked = maxLevel;
    report.RailsChecked = maxRail;
    auto append = [&](std::vector<ContentProblem> more) {
        report.Issues.insert(report.Issues.end(), more.begin(), more.end());
    };

    // Rails by file, so that a problem names the file it is in.
    for (int n = 1; n <= maxRail; ++n) {
        const std::string name = LevelCatalog::RailFileName(n);
        std::string text;
        // A rail that cannot be read or parsed is passed over without a new entry, since there is
        // nothing to measure; loading problems were taken from the catalogue above.
        if (!LevelCatalog::ReadFile((std::filesystem::path(folder) / name).string(), text))
            continue;
        // The text is parsed twice because each form holds something the other check needs: this
        // one keeps the bridge list as written, while the converted rail has the sampled points
        // whose count limits the bridge ranges.
        auto raw = AppExtendHelper::ParseLevelEditorRailData(text, name);
        if (!raw)
            continue;
        auto rail = AppExtendHelper::ConvertRailJosnConfigData2RailConfig(text, name);
        if (!rail)
            continue;
        append(CheckBridgeRanges(raw->rail1PosUnderBridge, static_cast<int>(rail->Rail1.size()), name));
        append(CheckRail(*rail, name, rules));
        if (rules.SafeArea)
            append(CheckSafeArea(*rail, name));
    }
    // Only levels that the catalogue holds are checked, and the id is turned back into the file
    // name for the report.
    for (const auto& [id, level] : catalog.Levels())
        append(CheckLevel(level, LevelCatalog::LevelFileName(id)));
    return report;
}
