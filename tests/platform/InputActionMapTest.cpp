/*
 * Reads input action maps from JSON, first the game's own map and then fixtures that must be
 * refused. A refusal shows as a null map together with an error text that names the action and the
 * reason.
 */
#include "platform/engine/InputActions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace platform;

namespace {

// A file that cannot be opened gives an empty string, not an error, so callers have to check for
// that themselves.
std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(InputActionMapTest, TheShippedMapReads)
{
    std::string error;
    auto map = InputActionAsset::FromJson(
        readText(std::string(MARBLE_SOURCE_ASSETS) + "/GameMain/Configs/InputAcions.json"), &error);
    // Stops here on a null map, since the next lines dereference it.
    ASSERT_NE(map, nullptr) << error;
    EXPECT_NE(map->findActionMap("GamePlay"), nullptr);
    EXPECT_NE(map->findActionMap("MapSelect"), nullptr);
}

// A map that cannot work as written is refused with the action and the reason, never thrown out of
// the reader.
TEST(InputActionMapTest, MapsThatCannotWorkAreRefusedWithTheAction)
{
    struct Case
    {
        const char* file;
        const char* reason;
    };
    const Case cases[] = {
        {"unknown_type.json", "action 'GamePlay/Shoot' has an unknown type 'lever'"},
        {"no_bindings.json", "action 'GamePlay/Shoot' has no bindings"},
        {"duration_text.json",
         "action 'MapSelect/Click' has an interaction 'maxDuration' that is not a time"},
    };
    for (const Case& c : cases) {
        std::string error;
        std::unique_ptr<InputActionAsset> map;
        const std::string text =
            readText(std::string(MARBLE_TEST_FIXTURES) + "/hardening/actionmaps/" + c.file);
        // Without this check a missing fixture would look like a refused map.
        ASSERT_FALSE(text.empty()) << c.file;
        EXPECT_NO_THROW(map = InputActionAsset::FromJson(text, &error)) << c.file;
        EXPECT_EQ(map, nullptr) << c.file;
        // Searches for the reason as a part, so the error may hold more text around it.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.file << " -> " << error;
    }
}
