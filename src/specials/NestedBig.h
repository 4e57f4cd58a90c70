#pragma once
// The big nested box: hit by a blast or a neighbour's pop, it throws two boxes onto board items
// near the middle of the view; each of those boxes holds one diamond.
#include <functional>
#include <vector>

#include "board/ICameraTarget.h"
#include "board/IHittable.h"
#include "board/ISpecial.h"
#include "engine/Component.h"

class IColorableComponent;

class NestedBig : public engine::Component,
                  public IHittable,
                  public ISpecial,
                  public ICameraTarget {
  public:
    /// Pool tag of the boxes it throws.
    static constexpr const char* BoxTag = "nested";
    /// Pool tag of the diamond that stands in for a box it cannot throw.
    static constexpr const char* DiamondTag = "diamond";
    static constexpr int Throws = 2;
    /// How far from the camera the landing items may be.
    static constexpr float CandidateRadius = 10.0f;
    /// Two landing items closer than this are drawn again, once.
    static constexpr float MinApart = 2.0f;

    /// Room made before play for the items a hit looks at (a screenful of balls).
    static constexpr size_t kCandidateRoom = 512;

    void Awake() override;
    void Hit(engine::Vector2 pos, std::function<void()> callback) override;
    int CameraTargetRank() const override { return BigNestedRank; }

    /// The ordinary board items within `radius` of `centre` that a box may land on: switched
    /// on, not being destroyed and not just placed from the pool. `out` is cleared first.
    static void Candidates(engine::Vector2 centre, float radius,
                           std::vector<IColorableComponent*>& out);
    /// Two distinct candidates at random (fewer when there are fewer); a pair closer than
    /// MinApart is drawn again once, and the second draw stands. `out` is cleared first.
    static void PickTargets(const std::vector<IColorableComponent*>& candidates,
                            std::vector<IColorableComponent*>& out);

  private:
    /// Throws one pooled box from here onto `target`; false when the pool has none.
    bool ThrowBox(IColorableComponent* target, int index);
    /// Kept from Awake on, so that a hit allocates nothing.
    std::vector<IColorableComponent*> candidates_, picked_;
};
