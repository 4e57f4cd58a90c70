#pragma once
// The start-up loading screen: once the player's records are loaded it fills its ring over
// loadingDuration seconds and opens the map. When the scene gives no ring ("LoadingCircle/
// Progress"), the screen lays itself out.
#include <string>

#include "engine/Component.h"

namespace engine {
class Image;
}

class Loading : public engine::Component {
  public:
    /// How long the ring takes to fill; the bench sets it to 0 to time the rest of start-up.
    static constexpr float kDefaultSeconds = 3.0f;
    static inline float minimumSeconds = kDefaultSeconds;
    /// The scene opened when the ring is full.
    static inline std::string sceneToLoad = "map";

    float loadingDuration = 3.0f;
    engine::Image* loadingProgress = nullptr;

    /// Fills the ring, then loads the map.
    void LoadScenne();

    void Awake() override;
    void Start() override;

  private:
    void Build();
    bool requested_ = false;
};
