#pragma once
// Eats a striped blast's lines from the fire point outwards, about a tenth of them per frame,
// starting the push wave first. It runs on a carrier object of its own (pooled as
// "striped_blast"), so the blast outlives the striped ball; the carrier goes away when done.
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "specials/HitTarget.h"

class IHighlightableComponent;

class StripedEffect : public engine::Component {
  public:
    /// Starts the destruction of `items` (a blast of `itemType` fired at `pos`), pushing
    /// `animatedItems` aside; `callback` (may be empty) runs 0.1 s after the last hit, then the
    /// carrier is disposed of.
    void StartEffectCor(const std::vector<HitTarget>& items, engine::Vector2 pos, int itemType,
                        const std::vector<IHighlightableComponent*>& animatedItems,
                        std::function<void()> callback);

    void Awake() override;
    /// Room for `n` balls in the blast's lists, so that a blast on a full board grows none.
    void ReserveLists(std::size_t n);

    /// The carrier for one blast: a pooled one when the pool has any, else a new object.
    static StripedEffect* TakeCarrier();
    /// Hits between two waits: about a tenth of the line, at least one.
    static int HitsPerFrame(int count) { return count / 10 > 1 ? count / 10 : 1; }

    bool running() const { return running_; }

  private:
    engine::Routine Run(int itemType, std::function<void()> callback);
    void Dispose();
    std::vector<HitTarget> items_;
    std::vector<IHighlightableComponent*> live_;
    std::vector<IHighlightableComponent*> animated_;
    engine::Vector2 pos_;
    bool running_ = false;
    bool pooled_ = false;
};
