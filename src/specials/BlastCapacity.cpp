#include "specials/BlastCapacity.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "shared/ObjectPooler.h"
#include "specials/ExplosionWaveEffect.h"
#include "specials/Multicolor.h"
#include "specials/Striped.h"
#include "specials/StripedEffect.h"

using namespace engine;

namespace {
void Reserve(Component* c, std::size_t n) {
    if (auto* s = dynamic_cast<Striped*>(c))
        s->ReserveLists(n);
    else if (auto* e = dynamic_cast<StripedEffect*>(c))
        e->ReserveLists(n);
    else if (auto* w = dynamic_cast<ExplosionWaveEffect*>(c))
        w->ReserveLists(n);
    else if (auto* m = dynamic_cast<Multicolor*>(c))
        m->ReserveLists(n);
}

template <class T>
void ReserveOnBoard(std::size_t n) {
    for (T* t : GameObject::FindObjectsOfType<T>())
        t->ReserveLists(n);
}
}  // namespace

// Before any board is known: a small board's blasts.
std::size_t BlastCapacity::entries_ = 96;

void BlastCapacity::ForBoard(int balls) {
    // Twice the board and a margin: the lines of a star cross, and the board refills while a
    // blast is still being eaten.
    entries_ = std::max<std::size_t>(96, 2 * static_cast<std::size_t>(std::max(balls, 0)) + 64);
    const std::size_t n = entries_;
    // The pools' instances, switched off or not, and the specials the level placed itself.
    if (ObjectPooler::Instance)
        for (auto& ref : ObjectPooler::Instance->pooledObjects)
            if (GameObject* g = ref.get())
                g->ForEachComponentInChildren<Component>([n](Component* c) { Reserve(c, n); },
                                                         true);
    ReserveOnBoard<Striped>(n);
    ReserveOnBoard<Multicolor>(n);
}
