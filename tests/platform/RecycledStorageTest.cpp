#include "platform/engine/RecycledStorage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Body : platform::RecycledStorage<Body>
{
    virtual ~Body() = default;
    double state[6] = {};
};

struct BiggerBody : Body
{
    double more[4] = {};
};

} // namespace

// A freed object's block serves the next object of the class; a derived class of another size and
// blocks of other sizes keep lists of their own. (Under AddressSanitizer blocks really go, nothing to see.)
TEST(RecycledStorageTest, AFreedBlockServesTheNextObjectOfItsSize)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "blocks are freed under AddressSanitizer";
#else
    auto* a = new Body;
    void* where = a;
    delete a;
    std::unique_ptr<Body> b(new Body);
    EXPECT_EQ(static_cast<void*>(b.get()), where);
    std::unique_ptr<Body> big(new BiggerBody); // deleted through the base: by its own size
    std::unique_ptr<Body> c(new Body);
    EXPECT_NE(static_cast<void*>(c.get()), where);
    big.reset();
    b.reset();
    EXPECT_EQ(static_cast<void*>(std::make_unique<Body>().get()), where);

    void* frame = platform::RecycledBlocks::Take(200);
    platform::RecycledBlocks::Give(frame, 200);
    void* other = platform::RecycledBlocks::Take(120);
    EXPECT_NE(other, frame);
    EXPECT_EQ(platform::RecycledBlocks::Take(200), frame);
    platform::RecycledBlocks::Give(other, 120);
    platform::RecycledBlocks::Give(frame, 200);
#endif
}
