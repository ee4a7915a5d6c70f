#pragma once
// The one seedable random generator of the game. The mapping from the generator's output to ranges
// is our own (not the standard distributions), so a seed gives the same sequence everywhere.
#include <cstdint>
#include <random>

namespace platform {

class Random
{
public:
    // Seed 0 takes one from the clock.
    explicit Random(std::uint32_t seed = 0);

    void seed(std::uint32_t n);
    // The seed in use (the clock's pick when 0 was asked for), to log and replay a run.
    std::uint32_t currentSeed() const { return seed_; }

    // An integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included.
    float Range(float min, float max);
    // A float in [0, 1).
    float value();

    std::mt19937& generator() { return gen_; }

private:
    std::mt19937 gen_;
    std::uint32_t seed_ = 0;
};

} // namespace platform
