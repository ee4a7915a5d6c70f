#include "platform/engine/Math.h"
#include "support/MathExpect.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(MathTest, QuaternionsRotateInZThenXThenYOrder)
{
    // 90 about z then 90 about x: x axis -> y axis -> z axis.
    expectNear(Quat::euler({90, 0, 90}).rotate({1, 0, 0}), {0, 0, 1});
    expectNear(Quat::euler({0, 90, 0}).rotate({0, 0, 1}), {1, 0, 0});
    expectNear(Quat::angleAxis(90, {0, 0, 1}).rotate({1, 0, 0}), {0, 1, 0});
    expectNear(Quat::euler({0, 0, -90}).eulerAngles(), {0, 0, 270}, 1e-3f);
    // Straight up or down (gimbal lock) still gives angles that rebuild the same rotation.
    Quat locked = Quat::euler({90, 30, 20});
    EXPECT_LT(Quat::angle(locked, Quat::euler(locked.eulerAngles())), 0.1f);

    Quat a = Quat::euler({0, 0, 10});
    Quat b = Quat::euler({0, 0, 110});
    EXPECT_NEAR(Quat::slerp(a, b, 0.5f).eulerAngles().z, 60, 1e-3f);
    EXPECT_NEAR(Quat::slerp(a, b, 2.0f).eulerAngles().z, 110, 1e-3f); // t is clamped
    // The short way round across 0 degrees.
    EXPECT_NEAR(Quat::slerp(Quat::euler({0, 0, 350}), Quat::euler({0, 0, 30}), 0.5f).eulerAngles().z, 10,
                1e-3f);
    EXPECT_NEAR(Quat::angle(a, b), 100, 1e-3f);
}

TEST(MathTest, MatricesProjectAndInvert)
{
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler({10, 20, 30}), {2, 3, 4});
    Mat4 id = m * m.inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(id.at(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
    expectNear(m.inverse().transformPoint(m.transformPoint({0.5f, -1, 2})), {0.5f, -1, 2});
    expectNear(m.transformVector({0, 0, 0}), {0, 0, 0});

    Mat4 o = Mat4::ortho(-2, 2, -1, 1, 0.1f, 100);
    expectNear(o.transformPoint({2, 1, -0.1f}), {1, 1, -1});
    expectNear(o.transformPoint({-2, -1, -100}), {-1, -1, 1});

    Mat4 p = Mat4::perspective(90, 2, 1, 10);
    expectNear(p.transformPoint({2, 1, -1}), {1, 1, -1});
    expectNear(p.transformPoint({0, 0, -10}), {0, 0, 1});

    // A singular matrix (zero scale) has no inverse; identity comes back rather than garbage.
    Mat4 flat = Mat4::trs({}, {}, {0, 1, 1});
    EXPECT_EQ(flat.inverse().at(0, 0), 1.0f);
}

TEST(MathTest, ColorFromHex)
{
    EXPECT_EQ(Color::fromHex("#FF0000"), (Color{1, 0, 0, 1}));
    Color c = Color::fromHex("#00000080");
    EXPECT_NEAR(c.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(Color::fromHex("#ff8000").g, 128 / 255.0f);
    for (const char* bad : {"", "FF0000", "#FF00", "#GG0000", "#FF0000F"})
        EXPECT_EQ(Color::fromHex(bad), Color::white()) << bad;
    EXPECT_EQ(Color::fromHex(nullptr), Color::white());
}
