/*
 * Lays tiles side by side along a strip and redoes the row when the strip's horizontal scale
 * changes, which is checked in Update. The object's own renderer is switched off and serves as the
 * source that the tiles copy.
 */
#include "specials/Wave.h"

#include <algorithm>

#include "engine/ComponentFactory.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(Wave)

void Wave::Start() {
    textureX = 1;
    source_ = GetComponent<SpriteRenderer>();
    if (source_) source_->SetEnabled(false);
    Layout();
}

void Wave::Update() {
    Layout();
}

float Wave::RepeatX() const {
    return transform().localScale().x / static_cast<float>(textureX);
}

void Wave::Layout() {
    const float repeat = RepeatX();
    // Only a changed repeat leads to a new layout; the tiles copy the source's look at that
    // moment.
    if (!source_ || !source_->sprite() || repeat == laidOut_) return;
    laidOut_ = repeat;
    // A repeat of 2.6 gives three tiles, each a third of the strip.
    const int n = std::max(1, Mathf::RoundToInt(repeat));
    while (static_cast<int>(tiles_.size()) < n) {
        GameObject* g = GameObject::Create("WaveTile", gameObject());
        tiles_.push_back(g->AddComponent<SpriteRenderer>());
    }
    const Sprite& picture = *source_->sprite();
    const float width = picture.size().x;
    const float left = -picture.pivot().x * width;
    const float share = 1.0f / static_cast<float>(n);
    for (int i = 0; i < static_cast<int>(tiles_.size()); ++i) {
        SpriteRenderer* tile = tiles_[static_cast<size_t>(i)];
        // Surplus tiles are switched off and kept for when the strip grows again.
        const bool shown = i < n;
        tile->gameObject()->SetActive(shown);
        if (!shown) continue;
        tile->SetSprite(source_->sprite());
        tile->SetColor(source_->color());
        tile->SetSortingLayerID(source_->sortingLayerID());
        tile->SetSortingOrder(source_->sortingOrder());
        tile->SetMaskInteraction(source_->maskInteraction());
        // Tile i covers its share of the strip; the strip's own scale stretches the whole row.
        const float x = left + width * share * (static_cast<float>(i) + picture.pivot().x);
        // With a picture 6 wide, a centred pivot and three tiles, x comes to -2, 0 and 2.
        tile->transform().SetLocalPosition({x, 0.0f, 0.0f});
        tile->transform().SetLocalScale({share, 1.0f, 1.0f});
    }
    shown_ = n;
}
