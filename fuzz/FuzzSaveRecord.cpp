// The save record: bytes of an entry file are decoded and read; whatever reads is written and read
// again, and must come back as the same record.
#include "shell/DefaultLocalDataHelper.h"
#include "shell/UserData.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string text, error;
    // A file, or (when it is none) the text a file would hold.
    if (!DefaultLocalDataHelper::DecodeFile(bytes, text, error))
        text.assign(bytes);
    UserData first;
    if (!FromLocalDataText(text, first))
        return 0;
    const std::string written = ToLocalDataText(first);
    std::string decoded;
    if (!DefaultLocalDataHelper::DecodeFile(DefaultLocalDataHelper::EncodeFile(written), decoded, error))
        std::abort(); // our own file must decode
    UserData second;
    if (!FromLocalDataText(decoded, second))
        std::abort(); // our own text must read
    if (ToLocalDataText(second) != written)
        std::abort(); // and read back as the same record
    return 0;
}
