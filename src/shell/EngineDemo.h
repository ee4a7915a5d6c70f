#pragma once
// A small scene that shows the engine's drawing until the game boots: a camera, a marble sprite, a
// title, a textured line, a rolling sphere and a particle burst.

namespace platform {
class Engine;
}

void buildEngineDemo(platform::Engine& engine);
