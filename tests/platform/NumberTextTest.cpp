// Numbers as text: the shortest form that reads back the same, and a strict reader.
#include "platform/framework/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>

// Writes floats as text and parses them back. The loop compares with exact equality, not a
// tolerance, because the text must give the same float even for values such as 1/3 that have no
// finite decimal form.
TEST(NumberTextTest, ShortestTextReadsBackAsTheSameValue)
{
    EXPECT_EQ(platform::ShortestText(0.3f), "0.3");
    EXPECT_EQ(platform::ShortestText(1.0f), "1");
    EXPECT_EQ(platform::ShortestText(-2.5), "-2.5");
    for (float v : {0.1f, 1.0f / 3.0f, 123456.79f, 1e-7f, 3.4e38f, -0.0625f})
        EXPECT_EQ(*platform::ParseFloatText(platform::ShortestText(v)), v) << v;
}

// The text has to be a number from its first to its last character: a leading space or plus sign,
// a decimal comma or a trailing letter gives no value.
TEST(NumberTextTest, OnlyAWholeNumberIsRead)
{
    struct Case
    {
        const char* text;
        bool ok;
        float value;
    } cases[] = {{"1.5", true, 1.5f}, {"-2e3", true, -2000.0f}, {"0", true, 0.0f},
                 {"", false, 0},      {"1.5x", false, 0},       {"+1", false, 0},
                 {" 1", false, 0},    {"1,5", false, 0},        {"abc", false, 0}};
    for (const Case& c : cases) {
        const auto v = platform::ParseFloatText(c.text);
        EXPECT_EQ(v.has_value(), c.ok) << "'" << c.text << "'";
        // Refused rows have no value to dereference, so their 0 is only a filler.
        if (v && c.ok) {
            EXPECT_EQ(*v, c.value) << c.text;
        }
    }
}
