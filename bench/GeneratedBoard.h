#pragma once
// Boards of a chosen number of balls built from the game's own templates: a copy of the asset
// folder (links to the real one) whose level 1 is a tall walled box filled with N Item balls,
// the collection line at the bottom, no diamonds and moves without end, so the bot plays on.
#include <filesystem>

namespace bench {

class GeneratedBoard {
  public:
    /// Writes the folder for `balls` balls under the system's temporary folder.
    explicit GeneratedBoard(int balls);
    ~GeneratedBoard();
    GeneratedBoard(const GeneratedBoard&) = delete;
    GeneratedBoard& operator=(const GeneratedBoard&) = delete;

    /// The asset folder to run with; its level 1 is the generated board.
    const std::filesystem::path& assets() const { return dir_; }

  private:
    std::filesystem::path dir_;
};

}  // namespace bench
