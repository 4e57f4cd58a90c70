#pragma once
// The numbers of one level ("Levels/levelN"): diamonds to collect, moves, colours, the three star
// thresholds and the tutorial shown at the start.
#include <string>
#include <vector>

#include "engine/Fields.h"

class LevelScriptable {
  public:
    int Collect = 3;                         ///< diamonds to collect to win
    int Moves = 15;                          ///< moves available; negative counts as 0
    int ColorLimit = 3;                      ///< item colours the generators use
    std::vector<int> Stars{100, 500, 1000};  ///< score of one, two and three stars, in order
    int Tutorial = 0;                        ///< tutorial at the start; 0 or less: none

    /// "Levels/level" + N (decimal, no leading zeros).
    static std::string ResourcePath(int level);

    /// The item colours there are; ColorLimit picks how many of them a level uses.
    static constexpr int ColorCount = 6;
    /// The most moves or diamonds a level may ask for.
    static constexpr int MaxCount = 10000;

    /// Reads a level asset. Throws engine::AssetError naming the file and the field when the
    /// asset is missing, malformed or has an unknown field, or cannot be played: Moves or Collect
    /// not from 1 to MaxCount, ColorLimit not from 1 to ColorCount, Stars not exactly three
    /// thresholds that do not fall.
    static LevelScriptable Load(const std::string& resourcePath);

    void Serialize(engine::Fields& f) {
        f("Collect", Collect)("Moves", Moves)("ColorLimit", ColorLimit)("Stars", Stars)("Tutorial",
                                                                                        Tutorial);
    }
};
