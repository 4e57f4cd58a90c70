/*
 * Saves sprite layers in lists parallel to the renderer list, so one index means one sprite
 * throughout, and restores them by that index.
 */
#include "board/OrderKeeper.h"

#include "engine/render/SpriteRenderer.h"

OrderKeeper::OrderKeeper(engine::GameObject* o, std::vector<engine::SpriteRenderer*> renderers)
    : obj(o), spriteRenderers(std::move(renderers)) {
    KeepOrder();
}

void OrderKeeper::Keep(engine::GameObject* o,
                       const std::vector<engine::SpriteRenderer*>& renderers) {
    obj = o;
    spriteRenderers.assign(renderers.begin(), renderers.end());
    KeepOrder();
}

void OrderKeeper::Reserve(size_t renderers) {
    spriteRenderers.reserve(renderers);
    orders.reserve(renderers);
    layers.reserve(renderers);
}

void OrderKeeper::KeepOrder() {
    orders.clear();
    layers.clear();
    for (auto* r : spriteRenderers) {
        // A null renderer still takes a 0 entry to keep the indexes aligned: for {A, null, B}, B's
        // layer stays at 2.
        orders.push_back(r ? r->sortingOrder() : 0);
        layers.push_back(r ? r->sortingLayerID() : 0);
    }
}

// Leaves the saved layers alone, so lifting twice still restores the first ones; calling KeepOrder
// while lifted would save the lifted layer instead.
void OrderKeeper::SetLayer(int layerID) {
    for (size_t i = 0; i < layers.size() && i < spriteRenderers.size(); ++i)
        if (spriteRenderers[i]) spriteRenderers[i]->SetSortingLayerID(layerID);
}

void OrderKeeper::RestoreLayers() {
    for (size_t i = 0; i < layers.size() && i < spriteRenderers.size(); ++i)
        if (spriteRenderers[i]) spriteRenderers[i]->SetSortingLayerID(layers[i]);
}
