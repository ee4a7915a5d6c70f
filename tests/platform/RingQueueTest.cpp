/*
 * Runs RingQueue beside std::deque through the same random operations and compares size, both ends
 * and the middle after each step. A second test counts shared_ptr owners to show that popped slots
 * release their values.
 */
#include "platform/engine/RingQueue.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>

using platform::RingQueue;

// Against the standard deque over a long mixed run: both ends, wrapping round the ring, growing
// while wrapped, emptying and clearing.
TEST(RingQueueTest, BehavesAsADequeThroughWrapsAndGrowth)
{
    RingQueue<std::string> ring;
    std::deque<std::string> want;
    // The fixed seed gives the same sequence on each run, so a failing step number can be
    // reproduced.
    std::mt19937 rng(11);
    for (int step = 0; step < 5000; ++step) {
        const int op = static_cast<int>(rng() % 10);
        const std::string value = std::to_string(step);
        // Pushes take six of ten values and pops three, so the queue tends to grow. A pop drawn
        // while empty falls through to the last branch.
        if (op < 4) {
            ring.push_back(value);
            want.push_back(value);
        } else if (op < 6) {
            ring.push_front(value);
            want.push_front(value);
        } else if (op < 8 && !want.empty()) {
            ring.pop_front();
            want.pop_front();
        } else if (op < 9 && !want.empty()) {
            ring.pop_back();
            want.pop_back();
        } else if (step % 997 == 0) {
            ring.clear();
            want.clear();
        }
        ASSERT_EQ(ring.size(), want.size()) << step;
        if (!want.empty()) {
            ASSERT_EQ(ring.front(), want.front()) << step;
            ASSERT_EQ(ring.back(), want.back()) << step;
            const std::size_t mid = want.size() / 2;
            ASSERT_EQ(ring[mid], want[mid]) << step;
        }
    }
}

TEST(RingQueueTest, ReservedRoomKeepsItsSlotsAndPoppedSlotsLetGo)
{
    RingQueue<std::shared_ptr<int>> ring;
    ring.reserve(4);
    auto held = std::make_shared<int>(1);
    ring.push_back(held);
    ring.push_front(held);
    // The local pointer and two slots make three owners.
    EXPECT_EQ(held.use_count(), 3);
    ring.pop_front();
    ring.pop_back();
    EXPECT_TRUE(ring.empty());
    EXPECT_EQ(held.use_count(), 1) << "a popped slot holds nothing";
}
