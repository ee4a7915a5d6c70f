#pragma once
// Component-wise closeness of vectors, each axis reported on its own.
#include "platform/engine/Math.h"

#include <gtest/gtest.h>

inline void expectNear(platform::Vec3 a, platform::Vec3 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
