#pragma once
// A wire mesh obstacle of one or two layers. Each hit (an explosion, or a ball popped next to it)
// takes one layer; the last one falls away. A two-layer wire is an outer wire whose first child
// is the inner wire: the inner one can only be hit through the outer one, and the outer one
// ignores hits for a second after losing its inner layer.
#include <functional>
#include <vector>

#include "board/IHittable.h"
#include "engine/Component.h"

namespace engine {
class SpriteRenderer;
}

class IDestroyableComponent;

class Wire : public engine::Component, public IHittable {
  public:
    /// The wire's sprite drawers and those of its inner wire (until that is knocked off); more
    /// than one means it has an inner layer.
    std::vector<engine::SpriteRenderer*> SpriteRenderers;
    /// The inner wire (the Wire under the first child), found when enabled.
    engine::Ref<engine::GameObject> smallWire;

    /// How long the outer wire ignores hits after its inner layer was knocked off.
    static constexpr float kBlockSeconds = 1.0f;

    void Awake() override;
    void OnEnable() override;

    /// With an inner layer still in place: knocks it off and blocks hits for kBlockSeconds
    /// (`callback` is not run, the wire stays). Otherwise the wire falls away and `callback`
    /// runs once it has left the screen.
    void Hit(engine::Vector2 pos, std::function<void()> callback) override;
    /// Lets the wire be hit again.
    void Wait();

  private:
    engine::Routine WaitRoutine();
    IDestroyableComponent* InnerLayer() const;
};
