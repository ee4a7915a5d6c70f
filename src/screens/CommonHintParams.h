#pragma once
// What the hint bubble opens with: where the control it points at is, and the finished text.
#include "platform/engine/Math.h"

#include <string>

struct CommonHintParams
{
    platform::Vec3 WorldPos{};
    std::string Content;
};
