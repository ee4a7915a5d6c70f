/*
 * Turns raw 32-bit draws of a seeded Mersenne Twister into ints and floats with plain arithmetic.
 * Both float methods use one draw per call, while the integer range uses none when empty and
 * otherwise one or more, so replaying a seed needs the same calls in the same order.
 */
#include "platform/engine/Random.h"

#include <chrono>

namespace platform {

Random::Random(std::uint32_t seed)
{
    this->seed(seed);
}

void Random::seed(std::uint32_t n)
{
    if (n == 0) {
        auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
        n = static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
        if (n == 0)
            n = 1;
    }
    seed_ = n;
    gen_.seed(n);
}

int Random::Range(int min, int maxExclusive)
{
    if (maxExclusive <= min)
        return min;
    // Subtracted in 64 bits because the difference of two ints can exceed INT_MAX. With a span of
    // 10, limit is 4294967289, leaving 4294967290 accepted draws, a multiple of 10.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Reject the top sliver so every value is equally likely.
    std::uint32_t limit = UINT32_MAX - (UINT32_MAX % span + 1) % span;
    std::uint32_t r;
    do
        r = static_cast<std::uint32_t>(gen_());
    while (r > limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + r % span);
}

float Random::Range(float min, float max)
{
    // 24 bits over [0, 2^24] inclusive, exact in a float.
    std::uint32_t r = static_cast<std::uint32_t>(gen_()) % ((1u << 24) + 1);
    float t = static_cast<float>(r) / static_cast<float>(1u << 24);
    return min + (max - min) * t;
}

float Random::value()
{
    std::uint32_t r = static_cast<std::uint32_t>(gen_()) >> 8;
    return static_cast<float>(r) / static_cast<float>(1u << 24);
}

} // namespace platform
