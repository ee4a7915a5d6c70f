// Rail files: converted, their ball path built and the rail checked as the content checker does.
#include "levels/AppExtendHelper.h"
#include "levels/BallPathBuilder.h"
#include "levels/ContentChecker.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto rail = AppExtendHelper::ConvertRailJosnConfigData2RailConfig(text, "rail1.json");
    if (!rail)
        return 0;
    BallPathBuilder::Build(rail->Rail1);
    ContentChecker::CheckRail(*rail, "rail1.json");
    return 0;
}
