#pragma once
// Where the map reads and writes the stars of each level.

class IMapProgressManager {
  public:
    virtual ~IMapProgressManager() = default;
    /// Stars stored for `level`; 0 for a level never played.
    virtual int LoadLevelStarsCount(int level) const = 0;
    /// Stores `starsCount` for `level`, keeping its score.
    virtual void SaveLevelStarsCount(int level, int starsCount) = 0;
    /// Stores `level` with no stars and no score.
    virtual void ClearLevelProgress(int level) = 0;
};
