#pragma once
// The extra-moves flight: the booster's picture flies from its button to the moves counter
// ("Limit"), bursts there, jolts the counter, and the moves are added (the callback) as it lands.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

class UsingBoostExtraMoveEffect : public engine::Component {
  public:
    /// Where the moves counter is.
    engine::Vector3 target;
    /// The moves counter, found by its name.
    engine::Ref<engine::GameObject> limit;
    /// The burst shown on landing; made in code when null.
    engine::Ref<engine::GameObject> psUsingBoostExtraMove;
    float timeToMove = 0.5f;

    static constexpr const char* kLimitName = "Limit";
    static constexpr float kShakeTime = 0.3f;
    static constexpr float kShakeStrength = 0.5f;
    static constexpr float kShrinkTime = 0.3f;

    /// A flight object under `button`: the extra-moves picture with this component.
    static engine::GameObject* Make(engine::GameObject* button);

    /// Flies to the counter; `callback` runs on landing, then the object shrinks away and is
    /// destroyed.
    void Show(std::function<void()> callback);

    void Awake() override;
    void Serialize(engine::Fields& f) override;

  private:
    void Burst();
};
