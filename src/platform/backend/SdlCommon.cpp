/*
 * Turns SDL's key codes, preference folder and locale list into the engine's own types, freeing
 * what SDL allocated.
 */
#include "platform/backend/SdlCommon.h"

namespace platform::sdl {

// The keycode is tried first, so letters follow the user's layout; the physical position is used
// only when nothing matched, and Unknown makes translate drop the event.
Key mapKey(SDL_Keycode key, SDL_Scancode scancode)
{
    // Works by offset, so Key must hold A to Z, and below Num0 onwards, in unbroken order: SDLK_c
    // is 2 past SDLK_a and gives the third letter.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (key - SDLK_0));
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: // a phone's back button
        return Key::Escape;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_F1:
        return Key::F1;
    case SDLK_F2:
        return Key::F2;
    case SDLK_F3:
        return Key::F3;
    case SDLK_F4:
        return Key::F4;
    case SDLK_F5:
        return Key::F5;
    case SDLK_F12:
        return Key::F12;
    default:
        break;
    }
    // Keyboard layouts that give no Latin letters still have the keys in place.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (scancode - SDL_SCANCODE_A));
    return Key::Unknown;
}

std::string prefPath(const BackendConfig& config)
{
    char* p = SDL_GetPrefPath(config.prefOrg.c_str(), config.prefApp.c_str());
    if (p == nullptr)
        return {};
    // Copied first, because SDL hands over a buffer that the caller must free.
    std::string out = p;
    SDL_free(p);
    return out;
}

std::string systemLanguage(const BackendConfig& config)
{
    if (!config.language.empty())
        return config.language;
    std::string out = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // Only the first, most preferred locale counts: en with US gives en-US, and en without a
        // country stays en.
        if (locales[0].language != nullptr) {
            out = locales[0].language;
            if (locales[0].country != nullptr)
                out += std::string("-") + locales[0].country;
        }
        SDL_free(locales);
    }
    return out;
}

} // namespace platform::sdl
