// Localisation dictionaries (XML), read for each language the game offers.
#include "platform/engine/Scene.h"
#include "platform/framework/LocalizationComponent.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Made once and kept for the whole run: torn down at exit, it would outlive the registry.
    static auto* scene = new platform::Scene;
    static auto& loc = scene->create("Localization").addComponent<platform::LocalizationComponent>();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    loc.RemoveAllRawStrings();
    loc.ParseData(text, &error);
    return 0;
}
