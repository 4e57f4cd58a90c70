#pragma once
// A caged diamond placed in the level. A key opens it: the diamond drops out onto the board (to be
// collected on the line) and the empty lock tumbles off the bottom of the screen.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class SpriteRenderer;
}

class Lock : public engine::Component {
  public:
    /// Cleared whenever the lock is enabled; set once it opens.
    bool opened = false;
    /// Raised when the lock opens.
    engine::Event<> OnOpen;
    /// Every sprite drawer of the lock and its descendants, collected when it starts.
    std::vector<engine::SpriteRenderer*> SpriteRenderers;
    /// The diamond drawn inside the cage; hidden when the real one drops out.
    engine::Ref<engine::GameObject> cagedDiamond;

    static constexpr float kSpinDegreesPerStep = 10.0f;

    void OnEnable() override;
    void Start() override;
    void Serialize(engine::Fields& f) override;

    /// Releases the diamond (with the "stars_lock" sparkle) and sends the lock tumbling; once it
    /// is below the screen it switches itself off.
    void Open();
    /// Knocks the lock off: pushed up and aside, spinning until it passes the bottom of the
    /// view, then `callback`.
    void Falling(std::function<void()> callback);

  private:
    engine::Routine FallRoutine(std::function<void()> callback);
    void ReleaseDiamond();
};
