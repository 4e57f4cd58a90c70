#pragma once
// The striped ball: a colourless special that, when hit, destroys every item on its lines through
// the fire point — a row, a column, both (cross) or both plus the two diagonals (star). Its lines
// are eaten outwards by a StripedEffect on a carrier of its own, so the blast goes on after the
// ball itself has gone.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "board/IExplodable.h"
#include "board/IHittable.h"
#include "board/ISpecial.h"
#include "board/IStripeKind.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "shared/IPoolable.h"
#include "specials/HitTarget.h"

namespace engine {
class Collider2D;
}

class OrderKeeper;

class Striped : public engine::Component,
                public IHittable,
                public IExplodable,
                public ISpecial,
                public IPoolable,
                public IStripeKind {
  public:
    static constexpr int kRow = 0, kColumn = 1, kCross = 2, kStar = 3;
    /// Pool tags of the line effect and of the blast's carrier.
    static constexpr const char* kLineEffectTag = "striped_effect";
    static constexpr const char* kCarrierTag = "striped_blast";
    /// Capsule sizes of the line queries (long side, short side).
    static constexpr float kLineLength = 25.0f;
    static constexpr float kLineWidth = 0.5f;
    static constexpr float kDiagonalWidth = 0.1f;
    /// How far beyond the lines the neighbours are pushed by the wave.
    static constexpr float kWaveMargin = 4.0f;

    /// Arrow graphics: row, column, then the two diagonals.
    std::vector<engine::Ref<engine::GameObject>> Arrows;
    /// The wrapped look (a StripesWrappEffect: arrows out and a ring), shown on the balls that
    /// blast more than one line, the cross and the star.
    engine::Ref<engine::GameObject> wrap;
    int itemType = kRow;
    bool typeSet = false;
    bool destroyed = false;
    std::unique_ptr<OrderKeeper> layerKeeper;

    Striped();
    ~Striped() override;
    void Awake() override;
    void OnEnable() override;
    void Serialize(engine::Fields& f) override;

    /// Gives the kind and shows its arrows; the ball bounces in above the board.
    void SetType(StripeKind t) override;
    /// Fires the lines through `pos`; `callback` runs once the ball may be removed (two frames
    /// later), while the lines are still being eaten.
    void Hit(engine::Vector2 pos, std::function<void()> callback) override;
    /// The items a blast at `pos` would destroy, line after line (an item on two lines is
    /// listed twice); no side effects.
    std::vector<IHighlightableComponent*> GetDestroyItems(engine::Vector3 pos) override;
    void OnGetFromPool(engine::Vector2 pos) override;

    /// GetDestroyItems into `out` (cleared first), without allocating once it has grown.
    void CollectDestroyItems(engine::Vector2 pos,
                             std::vector<IHighlightableComponent*>& out) override;
    /// Wakes the items in and above the area from `min` to `max` (in the board's up sense).
    void PullItemsAbove(engine::Vector2 min, engine::Vector2 max);
    /// The line effects of `kind` at `pos`, one per line.
    void StrippedShow(engine::Vector2 pos, int kind);
    engine::GameObject* GetEffect(engine::Vector2 pos, float angle);

    /// Room for `n` balls in the blast's lists, so that a blast on a full board grows none.
    void ReserveLists(std::size_t n);

    /// Degrees of the lines of a kind: row 0, column 90, diagonals 45 and -45.
    static int LineAngles(int kind, float (&angles)[4]);

  private:
    engine::Routine HitRoutine(engine::Vector2 pos, std::function<void()> callback);
    void ShowArrows();
    void EnsureKeeper();
    void AddLine(engine::Vector2 pos, engine::Vector2 size, bool vertical, float angle,
                 std::vector<IHighlightableComponent*>& out);
    std::vector<IHighlightableComponent*> lineScratch_, animatedScratch_;
    std::vector<HitTarget> targets_;
    std::vector<engine::Collider2D*> queryScratch_;
};
