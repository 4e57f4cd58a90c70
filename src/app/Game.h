#pragma once
// The program: reads the command line, sets up the engine for the run mode and runs the frames.
#include "app/RunOptions.h"

class Game {
  public:
    static int Main(int argc, char** argv);
    /// Runs the game with parsed options; returns the process exit code.
    static int Run(const RunOptions& options);
};
