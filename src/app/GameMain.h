#pragma once
// One run of the game as the command line asks: the backend, the engine, the application, the loop.
struct CommandLineOptions;

// The process's exit status: 0, 1 on a start-up error or a fatal one, the bot's own statuses.
int RunGame(const CommandLineOptions& options);
