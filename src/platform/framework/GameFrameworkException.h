#pragma once
// The framework's own error type: thrown for misuse and bad lookups (invalid ids, missing helpers).
#include <stdexcept>
#include <string>

namespace platform {

class GameFrameworkException : public std::runtime_error
{
public:
    explicit GameFrameworkException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace platform
