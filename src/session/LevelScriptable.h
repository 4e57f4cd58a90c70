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

    /// Reads a level asset. Throws engine::AssetError naming the file (and the field) when the
    /// asset is missing, malformed, has an unknown field or does not hold exactly three Stars.
    static LevelScriptable Load(const std::string& resourcePath);

    void Serialize(engine::Fields& f) {
        f("Collect", Collect)("Moves", Moves)("ColorLimit", ColorLimit)("Stars", Stars)("Tutorial",
                                                                                        Tutorial);
    }
};
