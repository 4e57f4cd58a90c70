#pragma once
// How this run of the game was asked for on the command line.
#include <optional>
#include <string>

struct RunOptions {
    bool headless = false;
    bool demo = false;
    bool autoplay = false;
    bool dev = false;
    bool showRating = false;           ///< opens the rating prompt with a notice once play begins
    bool computeCollectables = false;  ///< authoring: set the level's Collect from its board
    int frames = -1;                   ///< -1: until the window closes (window) or 600 (headless)
    unsigned long seed = 1;
    bool seedGiven = false;
    int level = 0;  ///< 0: start at the map
    std::string screenshot;
    std::string dataDir;
    std::string config;
    std::string report;
    std::string assets;
    /// "rating" or "settings": that dialog opens, with a notice, once play begins.
    std::string showDialog;
    bool help = false;

    /// Parses argv; on a bad argument returns nullopt and sets `error`.
    static std::optional<RunOptions> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};
