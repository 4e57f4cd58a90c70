#pragma once
// The game itself, measured in one run. Real level scenes and generated boards of 100 to 400
// balls (the game's templates) are played by the bot, or left idle, headless; each frame's play
// cost (the whole frame but its render pass) is timed beside a step of a bare Box2D copy of the
// same world, interleaved, so the machine's load falls on both alike. Also: heap allocations per
// frame counted at malloc, p50/p99 frame times, the heap over level cycles (headless, and drawn
// offscreen so that texts are rasterised), the render pass drawn offscreen against plain copies
// of the same sprites, and start-up time. Prints one table of ratios to stdout.
namespace bench {

struct GameTableOptions {
    int frames = 1000;              ///< measured frames per row
    int cycles = 10;                ///< level cycles for the heap row
    int drawnCycles = 10;           ///< level cycles for the heap row drawn offscreen (0: none)
    int drawnFramesPerLevel = 120;  ///< frames each level plays in a drawn cycle
    int renderFrames = 300;         ///< frames of the render-pass row
};

void RunGameTable(const GameTableOptions& options);

}  // namespace bench
