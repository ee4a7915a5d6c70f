/*
 * Checks the text in one pass: each lead byte gives the sequence length, the continuation bytes
 * are folded into a code point, and the finished value is range-checked.
 */
#include "platform/framework/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace platform {

bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int n;
        std::uint32_t cp;
        if ((c & 0xe0) == 0xc0)
            n = 1, cp = c & 0x1f;
        else if ((c & 0xf0) == 0xe0)
            n = 2, cp = c & 0x0f;
        else if ((c & 0xf8) == 0xf0)
            n = 3, cp = c & 0x07;
        else
            return false;
        // n counts continuation bytes, so the last sits at i + n; a sequence cut off by the end is
        // rejected before it is read.
        if (i + static_cast<std::size_t>(n) >= text.size())
            return false;
        for (int k = 1; k <= n; ++k) {
            auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xc0) != 0x80)
                return false;
            cp = (cp << 6) | (cc & 0x3f);
        }
        static constexpr std::uint32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        // An overlong form decodes below the minimum for its length: C0 80 gives 0, under 0x80,
        // and is rejected.
        if (cp < kMin[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
            return false;
        i += static_cast<std::size_t>(n) + 1;
    }
    return true;
}

} // namespace platform
