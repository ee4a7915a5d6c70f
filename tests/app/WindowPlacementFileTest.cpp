// The window's place survives a restart; a damaged or absurd file is ignored, never trusted.
#include "app/WindowPlacementFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

TEST(WindowPlacementFileTest, WrittenPlaceReadsBack)
{
    TempFolder dir;
    // The four numbers are x, y, width and height; the negative x shows that a place left of the
    // origin is kept.
    ASSERT_TRUE(writeWindowPlacement(dir.str(), {-40, 120, 600, 1000}));
    const auto p = readWindowPlacement(dir.str());
    ASSERT_TRUE(p);
    EXPECT_EQ(p->x, -40);
    EXPECT_EQ(p->y, 120);
    EXPECT_EQ(p->width, 600);
    EXPECT_EQ(p->height, 1000);
    EXPECT_FALSE(dir.exists("Window.txt.tmp"));
}

TEST(WindowPlacementFileTest, DamagedFilesAreIgnored)
{
    // Empty text, too few, too many or non-numeric fields, a zero or negative size, an absurd
    // width, and 2147483648, one more than a 32-bit int holds.
    for (const char* text : {"", "10 20 300", "10 20 300 400 extra", "a b c d", "0 0 0 400", "0 0 300 -5",
                             "0 0 99999999 400", "0 0 2147483648 400"}) {
        TempFolder dir;
        dir.write("Window.txt", text);
        EXPECT_FALSE(readWindowPlacement(dir.str())) << "'" << text << "'";
    }
    TempFolder empty;
    EXPECT_FALSE(readWindowPlacement(empty.str()));
}
