// Marble Isles: reads the command line and runs the game.
#include "app/CommandLine.h"
#include "app/GameMain.h"

#include <cstdio>

int main(int argc, char** argv)
{
    const CommandLineOptions options = parseCommandLine(argc, argv);
    if (options.exitCode) {
        std::fputs(options.message.c_str(), *options.exitCode == 0 ? stdout : stderr);
        return *options.exitCode;
    }
    return RunGame(options);
}
