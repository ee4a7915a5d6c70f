#pragma once
// Floating-point numbers as text and back, the same in every process locale: the shortest decimal
// form that reads back as the same value, and a strict reader of a whole number. Where the standard
// library has the floating-point std::to_chars / std::from_chars they do the work; some (a browser
// build's) lack them, and a classic-locale stream stands in.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string ShortestText(float value);
std::string ShortestText(double value);
// The whole text must be a number ("1.5", "-2e3"); nullopt otherwise.
std::optional<float> ParseFloatText(std::string_view text);
std::optional<double> ParseDoubleText(std::string_view text);

} // namespace platform
