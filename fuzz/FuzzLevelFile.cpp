// Level files: converted, checked, and when accepted generated into a chain as the game would.
#include "levels/AppExtendHelper.h"
#include "levels/BallRandomSource.h"
#include "levels/ContentChecker.h"
#include "levels/GameBallsGenerator.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto level = AppExtendHelper::ConvertLevelJsonConfigData2LevelConfig(text, 1);
    if (!level)
        return 0;
    ContentChecker::CheckLevel(*level, "level1.json");
    SeededBallRandomSource engine(7), shared(11);
    std::vector<BallData> balls;
    GameBallsGenerator::GeneratorBalls(level->generalBalls, balls, engine, shared, platform::Vec3{});
    return 0;
}
