#pragma once
// UTF-8 well-formedness, as text read from data tables and save files must have.
#include <string_view>

namespace platform {

// True when the bytes are shortest-form sequences of code points up to U+10FFFF, none a surrogate.
bool IsValidUtf8(std::string_view text);

} // namespace platform
