#pragma once
// The chain the finger is dragging: its balls in chain order, the special balls caught in it and
// the ball under the finger. The selection fills it; the pop sequence takes a copy at the release
// and clears the last dragged mark when its move has settled.
#include <vector>

#include "engine/Object.h"

class IColorableComponent;
class IDestroyableComponent;

class DraggedChain {
  public:
    using Members = std::vector<engine::Ref<IDestroyableComponent>>;

    /// Makes room for chains of `balls` balls, so that dragging one allocates nothing.
    void Reserve(size_t balls) {
        destroyAnyway_.reserve(balls);
        gatheredTypes_.reserve(balls);
    }

    /// The chain's balls, in chain order, as handed over at the release.
    const Members& destroyAnyway() const { return destroyAnyway_; }
    void AddToDestroy(IDestroyableComponent* member);
    void ClearDestroy() { destroyAnyway_.clear(); }

    /// Destroyable parts of the special balls caught in the chain; they fire first.
    const Members& gatheredTypes() const { return gatheredTypes_; }
    /// Adds a special's destroyable part once.
    void Gather(IDestroyableComponent* special);
    void ClearGathered() { gatheredTypes_.clear(); }

    /// The chain ball under the finger; explosions are centred on it. It outlives the release
    /// until the pop sequence of that move ends.
    const engine::Ref<IColorableComponent>& lastDraggedItem() const { return lastDraggedItem_; }
    void SetLastDragged(IColorableComponent* item);
    void ClearLastDragged();
    /// Clears the mark only while it is still `item`: a chain dragged meanwhile keeps its own.
    void ForgetLastDragged(const IColorableComponent* item);

  private:
    Members destroyAnyway_;
    Members gatheredTypes_;
    engine::Ref<IColorableComponent> lastDraggedItem_;
};
