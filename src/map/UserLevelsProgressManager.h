#pragma once
// The map's progress kept in the player's level results (UserPlaying.UserLevels). Before the
// records are loaded every level reads 0 stars and nothing is written.
#include "map/IMapProgressManager.h"

class UserLevelsProgressManager : public IMapProgressManager {
  public:
    int LoadLevelStarsCount(int level) const override;
    void SaveLevelStarsCount(int level, int starsCount) override;
    void ClearLevelProgress(int level) override;
};
