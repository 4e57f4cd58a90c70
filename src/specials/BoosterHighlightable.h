#pragma once
// The badge of a special item that a pre-level booster put on the board: a small "+" shown while
// this component is enabled and hidden while it is disabled. The booster placement enables it on
// the special it made; the next time the object is taken from its pool the badge goes, so a
// special made later from the same object (a chain's colour bomb) shows none.
#include "engine/Component.h"
#include "engine/Object.h"
#include "shared/IPoolable.h"

namespace engine {
class GameObject;
}

class BoosterHighlightable : public engine::Component, public IPoolable {
  public:
    /// The badge; made as the child "Plus" when the object has none.
    engine::Ref<engine::GameObject> PlusObject;
    static constexpr const char* kPlusName = "Plus";
    static constexpr const char* kBadgeSprite = "Sprites/booster_badge";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Keeps the badge upright at the ball's upper right while the ball rolls.
    void LateUpdate() override;
    void OnGetFromPool(engine::Vector2 pos) override;

  private:
    void MakeBadge();
};
