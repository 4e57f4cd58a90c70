#pragma once
// The spiral bomb: when hit it blasts at once every item touching the fire point (sparing a
// multicolor beside it) and sends a push wave through the two rings around them.
#include <functional>
#include <vector>

#include "board/IExplodable.h"
#include "board/IHittable.h"
#include "board/ISpecial.h"
#include "engine/Component.h"
#include "shared/IPoolable.h"

namespace engine {
class Collider2D;
}

class SpiralBomb : public engine::Component,
                   public IHittable,
                   public ISpecial,
                   public IExplodable,
                   public IPoolable {
  public:
    static constexpr float kRadius = 1.0f;
    bool destroyed = false;

    void Hit(engine::Vector2 pos, std::function<void()> callback) override;
    std::vector<IHighlightableComponent*> GetDestroyItems(engine::Vector3 pos) override;
    void OnGetFromPool(engine::Vector2 pos) override;

    /// GetDestroyItems into `out` (cleared first).
    void CollectDestroyItems(engine::Vector2 pos,
                             std::vector<IHighlightableComponent*>& out) override;
    void DestroyAround(engine::Vector2 pos);

  private:
    std::vector<IHighlightableComponent*> items_;
    std::vector<engine::Collider2D*> scratch_;
};
