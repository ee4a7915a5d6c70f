/*
 * Keeps released records in one bucket per concrete type, in a map created on first use.
 */
#include "platform/framework/ReferencePool.h"

#include "platform/framework/GameFrameworkException.h"

#include <algorithm>

namespace platform {

std::unordered_map<std::type_index, ReferencePool::Bucket>& ReferencePool::buckets()
{
    static std::unordered_map<std::type_index, Bucket> map;
    return map;
}

void ReferencePool::Release(IReference* reference)
{
    if (reference == nullptr)
        return;
    // Uses the object's dynamic type, so a record released through the base pointer returns to the
    // bucket Acquire<T> reads.
    auto& bucket = buckets()[std::type_index(typeid(*reference))];
#ifndef NDEBUG
    // A record released twice would be handed out twice; catch it where it happens.
    for (const auto& r : bucket.free)
        if (r.get() == reference)
            throw GameFrameworkException("The reference has been released.");
#endif
    reference->Clear();
    // The count is unsigned; without the test, releasing a record that Acquire did not hand out
    // would wrap it around.
    if (bucket.using_ > 0)
        --bucket.using_;
    bucket.free.emplace_back(reference);
}

void ReferencePool::ClearAll()
{
    for (auto& [type, bucket] : buckets())
        bucket.free.clear();
}

} // namespace platform
