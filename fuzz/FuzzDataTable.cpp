// Data tables: the first byte picks the row type, the rest is the table in its text form (even
// first byte) or its byte form (odd).
#include "levels/DRArea.h"
#include "levels/DRFirstGuide.h"
#include "levels/DRItems.h"
#include "levels/DRMusic.h"
#include "levels/DRPay.h"
#include "levels/DRResurrection.h"
#include "levels/DRScene.h"
#include "levels/DRScore.h"
#include "levels/DRSkills.h"
#include "levels/DRSound.h"
#include "levels/DRTask.h"
#include "levels/DRUIForm.h"
#include "levels/DRUISound.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace {

// Loads a fresh table in one of the two forms and then visits its rows. The parse result is
// ignored on purpose: refusing bad input is a proper outcome, and only a crash or a sanitizer
// report counts as a finding.
template <class T> void parse(bool bytes, const std::uint8_t* data, std::size_t size)
{
    platform::DataTable<T> table("Fuzz");
    std::string error;
    if (bytes)
        table.ParseBytes(data, size, &error);
    else
        table.ParseText(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    // Reading each Id touches the stored rows, so a bad row pointer would show here.
    for (const T* row : table.GetAllDataRows())
        (void)row->Id();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The selector byte must exist before it is read.
    if (size < 1)
        return 0;
    const bool bytes = data[0] & 1;
    // Bit 0 chose the form; the other bits choose the type. A first byte of 7 is odd, so bytes,
    // and 7 >> 1 = 3 picks DRMusic.
    const int kind = (data[0] >> 1) % 13;
    // From here on size may be 0, which tests an empty table.
    ++data;
    --size;
    switch (kind) {
    case 0:
        parse<DRArea>(bytes, data, size);
        break;
    case 1:
        parse<DRFirstGuide>(bytes, data, size);
        break;
    case 2:
        parse<DRItems>(bytes, data, size);
        break;
    case 3:
        parse<DRMusic>(bytes, data, size);
        break;
    case 4:
        parse<DRPay>(bytes, data, size);
        break;
    case 5:
        parse<DRResurrection>(bytes, data, size);
        break;
    case 6:
        parse<DRScene>(bytes, data, size);
        break;
    case 7:
        parse<DRScore>(bytes, data, size);
        break;
    case 8:
        parse<DRSkills>(bytes, data, size);
        break;
    case 9:
        parse<DRSound>(bytes, data, size);
        break;
    case 10:
        parse<DRTask>(bytes, data, size);
        break;
    case 11:
        parse<DRUIForm>(bytes, data, size);
        break;
    // Only kind 12 arrives here. A new row type needs its own case and a larger modulus above.
    default:
        parse<DRUISound>(bytes, data, size);
        break;
    }
    return 0;
}
