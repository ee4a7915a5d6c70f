#pragma once
// Registers the game's entity logics, form logics and scene components by the names templates use.
void registerGameTypes();
