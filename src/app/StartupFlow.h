#pragma once
// The start-up scene's own step once the player's records are loaded: the accessibility
// switches take the stored settings. The loading screen beside it then opens the next scene.
#include <string>

#include "engine/Component.h"

class StartupFlow : public engine::Component {
  public:
    /// The scene the loading screen opens; set by the program before start-up.
    static std::string nextScene;

    void Awake() override;
    void Start() override;
};
