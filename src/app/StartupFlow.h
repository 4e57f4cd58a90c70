#pragma once
// The start-up scene's last step: once the player's records are loaded, the scene the run asked
// for is loaded (a level, or the first level until the map exists).
#include <string>

#include "engine/Component.h"

class StartupFlow : public engine::Component {
  public:
    /// The scene to open once the records are in; set by the program before start-up.
    static std::string nextScene;

    void Start() override;

  private:
    bool requested_ = false;
};
