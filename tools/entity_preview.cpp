// entity_preview: renders entity templates headless through the game's own renderer, so balls,
// effects and markers can be judged as the board camera will draw them.
//
//   entity_preview -o out.png [--assets DIR] [--size WxH] [--ortho S] [--area N] [--cols N]
//                  [--ages a,b,...] [--scale F] [--offset x,y] TEMPLATE...
//       Lays the templates out in a grid over the area's background; each template is shown once per
//       age (seconds it has been alive when the picture is taken), moved by --offset. TEMPLATE is an entity
//       template name ("Effect/ClearBoom/blue") or an asset path. --scale scales every instance (0.47 for
//       balls).
//
//   entity_preview -o out.png --level N [--frames F] [--balls]
//       Boots the game into the menu, then shows level N's rail, grass and seats in the game world
//       as a level would, and takes the picture F frames later. --balls stands flat ball sprites on
//       the level's ball path every ball spacing (to judge the rail under a chain); --zoom points
//       the board camera at (x, y) with that orthographic size. Effect and floating-score templates
//       named as well are shown over the board as the game shows them.
#include "app/GameApplication.h"
#include "app/ProcedureMenu.h"
#include "levels/AreaComponent.h"
#include "levels/GrassEntityData.h"
#include "levels/LevelComponent.h"
#include "levels/RenderLine.h"
#include "levels/RenderLineData.h"
#include "platform/engine/Backend.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Log.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/TextRenderer.h"
#include "platform/framework/EntityComponent.h"
#include "platform/framework/ProcedureComponent.h"
#include "platform/framework/Template.h"
#include "platform/framework/UIComponent.h"
#include "play/Ball.h"
#include "shell/AssetUtility.h"
#include "shell/EntityExtension.h"
#include "shell/GameCameraComponent.h"
#include "shell/GameEntry.h"
#include "shell/GameSceneComponent.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

// What the command line asks for. A level of 0 selects the template grid; `ortho`, `area`, `cols`,
// `scale`, `offset` and `ages` are read only there, while `frames`, `balls` and the zoom fields
// are read only for a level.
struct Options
{
    std::string output;
    std::string assets = MARBLE_SOURCE_ASSETS;
    int width = 540, height = 960;
    // Half the height of the picture in world units.
    float ortho = 10;
    int area = 1;
    // 0 means one column per age, which gives each template a row of its own.
    int cols = 0;
    float scale = 1;
    Vec3 offset{};
    std::vector<float> ages{0.2f};
    std::vector<std::string> templates;
    int level = 0;
    // Frames last 1/60 s, so 30 is half a second.
    int frames = 30;
    bool balls = false;
    bool zoom = false;
    Vec3 zoomAt{};
    float zoomSize = 10;
};

// Exits with 2, which sets a bad command line apart from a failed render (1). Callers rely on it
// not returning: they carry on as if the check had passed.
[[noreturn]] void usage(const char* why)
{
    std::fprintf(stderr, "entity_preview: %s\n", why);
    std::fprintf(
        stderr,
        "usage: entity_preview -o out.png [--assets DIR] [--size WxH] [--ortho S] [--area N] [--cols N]\n"
        "                      [--ages a,b,...] [--scale F] [--offset x,y] TEMPLATE...\n"
        "       entity_preview -o out.png --level N [--frames F] [--balls] [--zoom x,y,size]\n");
    std::exit(2);
}

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves the loop past it. The argument is taken as it stands,
        // so a value may begin with a minus sign, as in "--offset -1,2".
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                usage(("missing value for " + a).c_str());
            return argv[++i];
        };
        if (a == "-o")
            o.output = value();
        else if (a == "--assets")
            o.assets = value();
        else if (a == "--size") {
            // The temporary string lives until the whole condition is evaluated, so the pointer
            // stays valid during the scan.
            if (std::sscanf(value().c_str(), "%dx%d", &o.width, &o.height) != 2)
                usage("--size takes WxH");
        } else if (a == "--ortho")
            o.ortho = std::stof(value());
        else if (a == "--area")
            o.area = std::stoi(value());
        else if (a == "--cols")
            o.cols = std::stoi(value());
        else if (a == "--scale")
            o.scale = std::stof(value());
        else if (a == "--offset") {
            if (std::sscanf(value().c_str(), "%f,%f", &o.offset.x, &o.offset.y) != 2)
                usage("--offset takes x,y");
        } else if (a == "--level")
            o.level = std::stoi(value());
        else if (a == "--frames")
            o.frames = std::stoi(value());
        else if (a == "--balls")
            o.balls = true;
        else if (a == "--zoom") {
            if (std::sscanf(value().c_str(), "%f,%f,%f", &o.zoomAt.x, &o.zoomAt.y, &o.zoomSize) != 3)
                usage("--zoom takes x,y,size");
            // A flag of its own, since any centre, including (0, 0), is a valid place to zoom to.
            o.zoom = true;
        } else if (a == "--ages") {
            // Drops the default age first, so "0.1,0.3" gives exactly two ages.
            o.ages.clear();
            std::stringstream s(value());
            for (std::string part; std::getline(s, part, ',');)
                o.ages.push_back(std::stof(part));
        } else if (!a.empty() && a[0] == '-')
            usage(("unknown option " + a).c_str());
        else
            o.templates.push_back(a);
    }
    if (o.output.empty())
        usage("-o is required");
    // Templates may be left out only with a level; given both, they are drawn over the board.
    if (o.level == 0 && o.templates.empty())
        usage("name a template or a level");
    return o;
}

std::unique_ptr<Engine> makeEngine(const Options& o)
{
    BackendConfig bc;
    bc.width = o.width;
    bc.height = o.height;
    bc.audio = false;
    bc.offscreenRender = true;
    EngineConfig ec;
    // A fixed seed, so that the engine's random numbers start the same on each run and pictures
    // can be compared.
    ec.seed = 7;
    return std::make_unique<Engine>(createHeadlessBackend(bc), ec);
}

// One template at one age, waiting for its frame. The ages of a template share the loaded data and
// differ in position and spawn frame.
struct Placement
{
    std::shared_ptr<const Template> tpl;
    Vec3 position;
    int spawnFrame;
};

// Gets different ages into one picture by starting the instances at different frames: the oldest
// is spawned first, the youngest last, and a single screenshot is taken after the last frame. It
// uses the bare engine without the game application, so it sets up the sprite folder, camera and
// background itself.
int previewTemplates(const Options& o)
{
    auto engine = makeEngine(o);
    engine->render().sprites().setRoot(o.assets + "/GameMain/Sprites");
    Scene& scene = engine->scene();
    GameObject& camObj = scene.create("Camera");
    camObj.transform().setPosition({0, 0, -10});
    Camera& cam = camObj.addComponent<Camera>();
    cam.setOrthographic(true);
    cam.setOrthographicSize(o.ortho);
    cam.setBackgroundColor(Color::fromHex("#1e3a5f"));
    GameObject& bg = scene.create("Background");
    bg.transform().setPosition({0, 0, 60});
    // Grows with the view, so the background fills the same share of the picture at any
    // orthographic size; at 10 it has its natural scale.
    bg.transform().setLocalScale({o.ortho / 10, o.ortho / 10, 1});
    bg.addComponent<SpriteRenderer>("bg_area_" + std::to_string(o.area)).setSortingOrder(-100);

    // The orthographic size is the half height; the width follows from the picture's shape.
    // 540x960 at size 10 gives a half width of 5.625.
    const float halfH = o.ortho, halfW = o.ortho * static_cast<float>(o.width) / static_cast<float>(o.height);
    const int count = static_cast<int>(o.templates.size() * o.ages.size());
    const int cols = o.cols > 0 ? o.cols : static_cast<int>(o.ages.size());
    // Rounds up so that a partly filled last row gets its space. Three templates at two ages make
    // 6 cells, and with 2 columns (6 + 1) / 2 = 3 rows.
    const int rows = (count + cols - 1) / cols;
    const float cellW = 2 * halfW / static_cast<float>(cols), cellH = 2 * halfH / static_cast<float>(rows);
    float maxAge = 0;
    for (float a : o.ages)
        maxAge = std::max(maxAge, a);
    // Ages are rounded to whole frames of 1/60 s. A greatest age of 0.2 gives 12 + 1 = 13, so the
    // oldest instance spawns at frame 1, after frame 0 has run with only the background and
    // labels.
    const int lastFrame = static_cast<int>(maxAge * 60 + 0.5f) + 1;

    std::vector<Placement> placements;
    int k = 0;
    for (const std::string& name : o.templates) {
        // A name that already starts with "Assets/" is used as a path; others go through the
        // game's naming of entity assets.
        const std::string asset = name.rfind("Assets/", 0) == 0 ? name : AssetUtility::GetEntityAsset(name);
        std::string error;
        // The assets folder given on the command line takes the place of the "Assets/" prefix on
        // disk, while the template is still loaded under its full asset name.
        const std::string file = o.assets + "/" + asset.substr(std::string("Assets/").size());
        auto tpl = Template::LoadFile(file, asset, error);
        if (!tpl) {
            // One bad template ends the run before any frame is rendered, so no partial picture is
            // written.
            std::fprintf(stderr, "entity_preview: %s\n", error.c_str());
            return 1;
        }
        for (float age : o.ages) {
            // Cells fill row by row from the top left. With 2 columns, k = 3 is column 1, row 1;
            // each position is the middle of its cell.
            const int col = k % cols, row = k / cols;
            const Vec3 at{-halfW + cellW * (static_cast<float>(col) + 0.5f),
                          halfH - cellH * (static_cast<float>(row) + 0.5f), 0};
            // Counts back from the last frame: with a last frame of 13, age 0.2 spawns at 1 and
            // age 0 at 13. The offset moves the instance but not its label.
            placements.push_back({tpl, at + o.offset, lastFrame - static_cast<int>(age * 60 + 0.5f)});
            GameObject& label = scene.create("Label");
            // Just above the lower edge of the cell and one unit nearer the camera. The distances
            // in this block scale with the view, so labels look the same size at any --ortho.
            label.transform().setPosition(at + Vec3{0, -cellH * 0.5f + 0.35f * o.ortho / 10, -1});
            auto& t = label.addComponent<TextRenderer>();
            // Without a slash, rfind returns npos and adding 1 wraps to 0, which keeps the whole
            // name.
            std::string shown = name.substr(name.rfind('/') + 1);
            // With a single age, all cells are equally old and the label leaves it out.
            if (o.ages.size() > 1)
                shown.append(" ").append(std::to_string(static_cast<int>(age * 1000))).append("ms");
            t.setText(shown);
            t.setSize(0.32f * o.ortho / 10);
            t.setOutlineWidth(0.04f * o.ortho / 10);
            t.setSortingOrder(500);
            ++k;
        }
    }
    for (int frame = 0; frame <= lastFrame; ++frame) {
        for (const Placement& p : placements)
            if (p.spawnFrame == frame) {
                // Spawned before the frame runs, so even an instance due at the last frame is
                // updated and drawn once before the screenshot.
                GameObject& go = p.tpl->Instantiate(scene, nullptr);
                go.transform().setPosition(p.position);
                // Replaces the scale of the template's root object; it is not multiplied with it.
                go.transform().setLocalScale({o.scale, o.scale, o.scale});
            }
        engine->runFrame(1.0 / 60);
    }
    return engine->saveScreenshot(o.output) ? 0 : 1;
}

// Boots the real application as far as the menu, then puts a level's board into the game world by
// hand, without starting play. The order matters: the level's data comes first, then the ball
// path, then the entities, and then enough frames for them to appear before they are looked up.
int previewLevel(const Options& o)
{
    auto engine = makeEngine(o);
    const std::string save = (std::filesystem::temp_directory_path() / "entity-preview-save").string();
    // Starts from an empty save folder, so progress kept by an earlier run cannot change the
    // picture.
    std::filesystem::remove_all(save);
    std::filesystem::create_directories(save);
    GameApplicationConfig appConfig;
    appConfig.assetsDir = o.assets;
    appConfig.saveDir = save;
    // Declared outside the block so that it outlasts the application, which is destroyed at the
    // block's end while the engine it refers to still exists. It stays a failure until the
    // screenshot is written.
    int code = 1;
    {
        GameApplication app(*engine, appConfig);
        app.Start();
        // Up to the menu.
        for (int i = 0; i < 1200; ++i) {
            // At most 1200 frames, 20 seconds of game time. The loop ends early once the menu has
            // been current for over half a second.
            engine->runFrame(1.0 / 60);
            auto* procedure = GameEntry::Procedure();
            if (procedure != nullptr &&
                dynamic_cast<ProcedureMenu*>(procedure->CurrentProcedure()) != nullptr &&
                procedure->CurrentProcedureTime() > 0.5f)
                break;
        }
        // Tests only that the menu is current, so a menu reached in the last few frames is
        // accepted without the half second.
        if (dynamic_cast<ProcedureMenu*>(GameEntry::Procedure()->CurrentProcedure()) == nullptr) {
            std::fprintf(stderr, "entity_preview: the menu never opened\n");
            return 1;
        }
        LevelComponent& level = *GameEntry::Level();
        const LevelConfig* config = level.LoadLevelData(o.level);
        if (config == nullptr) {
            std::fprintf(stderr, "entity_preview: level %d is not loaded\n", o.level);
            return 1;
        }
        // Set by hand, as no level is started here that would do it.
        level.CurLevelId = o.level;
        const RailConfig* rail = level.GetRailConfig(config->RailId);
        // When the variable names a file, the rail's points are written there, one "x y flag" line
        // each, with flag 1 for under ground. A file that cannot be opened is skipped and the
        // preview goes on.
        if (const char* dump = std::getenv("ENTITY_PREVIEW_DUMP_RAIL")) {
            if (FILE* f = std::fopen(dump, "w")) {
                for (const PathPointConfigData& p : rail->Rail1)
                    std::fprintf(f, "%.3f %.3f %d\n", p.PathPoint.x, p.PathPoint.y, p.IsUnderGround ? 1 : 0);
                std::fclose(f);
            }
        }
        Ball::InitBallSpeed(config->generalBalls.BallSpeed);
        // Fills the shared Ball::BallPath, which the --balls loop below walks.
        Ball::GenerateBallPath(rail->Rail1);
        GameEntry::UI()->CloseAllLoadedUIForms();
        GameEntry::GameScene()->ShowGame();
        const int area = GameEntry::Area()->GetAreaIdOfLevel(o.level);
        const auto& bgs = GameEntry::Area()->AreaBgs();
        // Area ids start at 1 and the list at 0: area 2 shows entry 1 and hides the others. The
        // area comes from the level, not from --area.
        for (std::size_t i = 0; i < bgs.size(); ++i)
            bgs[i]->setActive(static_cast<int>(i) == area - 1);

        EntityComponent& entity = *GameEntry::Entity();
        // The id is kept to find the rail's entity again after the frames have run.
        const int lineId =
            EntityExtension::ShowEntity(entity, std::make_shared<RenderLineData>(0, -1, rail->Rail1));
        for (std::size_t i = 0; i < rail->grassDatas.size(); ++i)
            EntityExtension::ShowEntity(
                entity, std::make_shared<GrassEntityData>(static_cast<int>(i), -3, rail->grassDatas[i]));
        for (std::size_t i = 0; i < rail->shooterSeatPos.size(); ++i)
            EntityExtension::ShowEntity(
                entity, std::make_shared<ShooterSeatData>(static_cast<int>(i), -2, rail->shooterSeatPos[i]));
        if (o.balls) {
            static const char* const kBalls[] = {"ball_blue",   "ball_green",  "ball_red",
                                                 "ball_orange", "ball_yellow", "ball_purple"};
            int n = 0;
            // One ball spacing is BallRadiusIndex points along the path, so stepping the index by
            // it sets the sprites side by side.
            for (std::size_t i = 0; i < Ball::BallPath.size();
                 i += static_cast<std::size_t>(Ball::BallRadiusIndex)) {
                const BallPathPoint& p = Ball::BallPath[i];
                GameObject& b = engine->scene().create("PreviewBall");
                b.transform().setPosition(p.Point);
                // The six colours repeat, so the seventh ball is blue again.
                auto& r = b.addComponent<SpriteRenderer>(kBalls[n++ % 6]);
                // Balls on under-ground stretches get a much lower order, so that they are drawn
                // beneath what covers them there.
                r.setSortingOrder(p.IsUnderGround ? -33 : 1);
            }
        }
        // Named templates are shown as effects over the board, left to right.
        for (std::size_t i = 0; i < o.templates.size(); ++i) {
            // Three to a row, 3 units apart: the fifth template (i = 4) lands at (0, -1).
            const Vec3 at{-3.0f + 3.0f * static_cast<float>(i % 3), 2.0f - 3.0f * static_cast<float>(i / 3),
                          0};
            const std::string& name = o.templates[i];
            // Floating scores need texts, so they get sample ones. Other names are matched against
            // the asset names of effect kinds 1 to 21, because effects are shown by kind; a name
            // that matches none shows nothing.
            if (name.rfind("Effect/FloatChar/", 0) == 0)
                EntityExtension::ShowScoreEffect(entity, at, "+120", name, "+40", "x3");
            else
                for (int kind = 1; kind <= 21; ++kind)
                    if (EntityExtension::GetEffectAssetName(kind) == name)
                        EntityExtension::ShowEffect(entity, static_cast<EffectType>(kind), at, 2);
        }
        // Everything on the board ages by this many frames; --ages plays no part here.
        for (int i = 0; i < o.frames; ++i)
            engine->runFrame(1.0 / 60);
        // The cast gives null if the rail's entity is not there after these frames; the report is
        // then left out and the picture is still taken.
        if (auto* line = dynamic_cast<RenderLine*>(entity.GetEntity(lineId))) {
            for (const LineRenderer* strip : line->UnderStrips())
                std::printf("under-bridge stretch: %d points from (%.2f, %.2f) to (%.2f, %.2f)\n",
                            strip->positionCount(), strip->position(0).x, strip->position(0).y,
                            strip->position(strip->positionCount() - 1).x,
                            strip->position(strip->positionCount() - 1).y);
            for (const GameObject* deck : line->Bridges())
                std::printf("bridge at (%.2f, %.2f), %.0f degrees\n", deck->transform().position().x,
                            deck->transform().position().y, deck->transform().eulerAngles().z);
        }
        // Done after the other frames, so that the board camera's own fitting comes first. The
        // camera keeps its depth, and one more frame is needed for the new view to be drawn.
        if (o.zoom)
            if (Camera* cam = GameEntry::GameCamera()->GameCamera()) {
                cam->setOrthographicSize(o.zoomSize);
                cam->transform().setPosition({o.zoomAt.x, o.zoomAt.y, cam->transform().position().z});
                engine->runFrame(1.0 / 60);
            }
        code = engine->saveScreenshot(o.output) ? 0 : 1;
    }
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    const Options o = parse(argc, argv);
    try {
        // A level takes precedence when templates are named as well.
        return o.level > 0 ? previewLevel(o) : previewTemplates(o);
    } catch (const std::exception& e) {
        // Exceptions from either preview end as a message and exit code 1, the same code as a
        // failed render.
        std::fprintf(stderr, "entity_preview: %s\n", e.what());
        return 1;
    }
}
