#pragma once
// A load the game cannot start without has failed: it is logged, shown, and the run stops waiting.
#include <functional>
#include <string>

void reportStartupError(const std::string& message);
// The first error reported in this run, empty when none.
const std::string& startupError();
// Where errors are shown besides the log (the application installs it); tests may clear it.
void setStartupErrorHandler(std::function<void(const std::string&)> handler);
void clearStartupError();
