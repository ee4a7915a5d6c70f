// content_check: loads every rail and level of the game through its own loaders and reports what
// would not play: refused files, rails too short or running into themselves away from a bridge,
// seats on the rail, levels that cannot be won as written, any rail, hole, seat or grass that the
// in-game screen's bars cover on a 9:20, 9:16 or 3:4 screen; and the data tables, dictionaries and
// action map that the game's loaders would refuse, and every text of the in-level screens that
// leaves its box in some language (measured by the font engine). Exits 1 when anything is reported.
//
//   content_check [ASSETS_DIR] [--levels N] [--rails N] [--views]
//
// --views prints how the board camera frames each rail on each checked screen: its size, the
// share of the screen's own size that gives (1: the balls as large as the screen fit makes them)
// and where it looks.
// ASSETS_DIR defaults to the source tree's assets; the files are read from GameMain/InGameConfig
// below it (or from ASSETS_DIR itself when it holds them). Counts default to the files present.
#include "levels/BoardExtents.h"
#include "levels/ContentChecker.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/engine/TextCache.h"
#include "platform/ui/FontTextMeasurer.h"
#include "platform/ui/UIText.h"
#include "shell/GameCameraComponent.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

int main(int argc, char** argv)
{
    std::string assets = MARBLE_SOURCE_ASSETS;
    int levels = 0, rails = 0;
    bool views = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--levels" || a == "--rails") && i + 1 < argc)
            (a == "--levels" ? levels : rails) = std::atoi(argv[++i]);
        else if (a == "--views")
            views = true;
        else if (a == "--help" || a == "-h") {
            std::printf("usage: content_check [ASSETS_DIR] [--levels N] [--rails N] [--views]\n");
            return 0;
        } else if (!a.empty() && a[0] != '-')
            assets = a;
        else {
            std::fprintf(stderr, "content_check: unknown argument '%s'\n", a.c_str());
            return 2;
        }
    }
    std::filesystem::path folder = std::filesystem::path(assets) / "GameMain" / "InGameConfig";
    if (!std::filesystem::is_directory(folder))
        folder = assets;
    if (!std::filesystem::is_directory(folder)) {
        std::fprintf(stderr, "content_check: no folder %s\n", folder.string().c_str());
        return 2;
    }
    // The screens' texts are measured by the font engine, on an offscreen device of our own.
    platform::BackendConfig config;
    config.offscreenRender = true;
    config.audio = false;
    platform::HeadlessBackend backend(config);
    platform::TextCache fonts(backend.renderDevice());
    platform::FontTextMeasurer measurer(fonts);
    if (backend.renderDevice() != nullptr)
        platform::UIText::setMeasurer(&measurer);
    else
        std::fprintf(stderr, "content_check: no font engine; the screens' texts are only estimated\n");

    ContentReport report = ContentChecker::CheckFolder(folder.string(), levels, rails);
    if (views) {
        LevelCatalog catalog;
        catalog.LoadFolder(folder.string(), ContentChecker::CountFiles(folder.string(), "level"),
                           rails > 0 ? rails : ContentChecker::CountFiles(folder.string(), "rail"));
        for (const auto& [id, rail] : catalog.Rails()) {
            std::printf("rail%d:", id);
            for (const ContentChecker::Screen& s : ContentChecker::SafeAreaScreens()) {
                GameCameraComponent camera;
                camera.FitScreen(static_cast<float>(s.Width), static_cast<float>(s.Height));
                const float own = camera.NormalGameSize();
                camera.FitBoard(BoardExtents::Bounds(rail));
                const BoardView& v = camera.BoardViewFitted();
                std::printf("  %dx%d size %.2f (%.2f) at (%.2f, %.2f)", s.Width, s.Height, v.Size,
                            own / v.Size, v.Centre.x, v.Centre.y);
            }
            std::printf("\n");
        }
    }
    // With a whole assets folder, the tables, dictionaries and action map too.
    if (std::filesystem::is_directory(std::filesystem::path(assets) / "GameMain"))
        for (ContentProblem& p : ContentChecker::CheckDataFiles(assets))
            report.Issues.push_back(std::move(p));
    std::map<std::string, int> byKind;
    for (const ContentProblem& p : report.Issues) {
        std::printf("%s: [%s] %s\n", p.Source.c_str(), ContentIssueKindName(p.Kind), p.Reason.c_str());
        ++byKind[ContentIssueKindName(p.Kind)];
    }
    std::printf("content_check: %d levels, %d rails, %zu problems\n", report.LevelsChecked,
                report.RailsChecked, report.Issues.size());
    for (const auto& [kind, n] : byKind)
        std::printf("  %s: %d\n", kind.c_str(), n);
    platform::UIText::setMeasurer(nullptr);
    return report.Passed() ? 0 : 1;
}
