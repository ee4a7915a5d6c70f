// The command line: the input split at NUL bytes into arguments, parsed, and the outcome checked to
// be one of the three the game knows (run, help with status 0, an error with status 2 and the usage).
#include "app/CommandLine.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    std::vector<const char*> argv{"marble-isles"};
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    const CommandLineOptions o = parseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (o.exitCode && *o.exitCode != 0 && *o.exitCode != 2)
        std::abort();
    if (o.exitCode && o.message.find("usage:") == std::string::npos)
        std::abort();
    return 0;
}
