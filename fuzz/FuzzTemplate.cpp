// Entity and form templates, and the input action map (both JSON the game reads at start-up): the
// first byte picks which.
#include "platform/engine/InputActions.h"
#include "platform/framework/Template.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    if (data[0] & 1) {
        auto map = platform::InputActionAsset::FromJson(text, &error);
        (void)map;
    } else {
        auto tpl = platform::Template::Parse(text, "Assets/GameMain/Entities/Fuzz.json", error);
        if (tpl)
            (void)tpl->nodeCount();
    }
    return 0;
}
