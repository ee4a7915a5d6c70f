#pragma once
// The desktop window's last place, kept in "Window.txt" in the save folder so the next start opens
// where the player left it. A missing or unreadable file means "centred at the default size".
#include "platform/engine/Backend.h"

#include <optional>
#include <string>

std::optional<platform::WindowPlacement> readWindowPlacement(const std::string& saveDir);
// Atomic (temporary file, then rename); false when it could not be written.
bool writeWindowPlacement(const std::string& saveDir, const platform::WindowPlacement& placement);
