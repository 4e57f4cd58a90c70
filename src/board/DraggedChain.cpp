/*
 * Keeps two lists of references, of which only the specials' list refuses duplicates, and one mark
 * for the last dragged ball.
 */
#include "board/DraggedChain.h"

#include <algorithm>

#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"

void DraggedChain::AddToDestroy(IDestroyableComponent* member) {
    destroyAnyway_.emplace_back(member);
}

void DraggedChain::Gather(IDestroyableComponent* special) {
    // Compares by object, so a special met twice keeps its first place in the firing order.
    const bool known = std::any_of(gatheredTypes_.begin(), gatheredTypes_.end(),
                                   [special](const auto& r) { return r.get() == special; });
    if (!known) gatheredTypes_.emplace_back(special);
}

void DraggedChain::SetLastDragged(IColorableComponent* item) {
    lastDraggedItem_ = item;
}

void DraggedChain::ClearLastDragged() {
    lastDraggedItem_.reset();
}

void DraggedChain::ForgetLastDragged(const IColorableComponent* item) {
    if (lastDraggedItem_.get() == item) lastDraggedItem_.reset();
}
