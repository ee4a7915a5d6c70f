#pragma once
// Helpers both backends share: key mapping, the pref path and the system language.
#include "platform/engine/Backend.h"

#include <SDL.h>

#include <string>

namespace platform::sdl {

Key mapKey(SDL_Keycode key, SDL_Scancode scancode);
std::string prefPath(const BackendConfig& config);
std::string systemLanguage(const BackendConfig& config);

} // namespace platform::sdl
