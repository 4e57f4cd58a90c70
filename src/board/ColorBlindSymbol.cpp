/*
 * Loads the symbol sprites once, remembers the last colour index, and gives the renderer the
 * matching sprite or null. Colour changes, enabling and the accessibility switch all end in
 * Refresh, so the drawn shape is recomputed from the stored colour.
 */
#include "board/ColorBlindSymbol.h"

#include "board/IColorableComponent.h"
#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "utility/Accessibility.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(ColorBlindSymbol)

void ColorBlindSymbol::Awake() {
    renderer_ = GetComponent<SpriteRenderer>();
    for (std::size_t i = 0; i < SymbolSprites.size(); ++i)
        sprites_[i] = Sprite::Load(SymbolSprites[i]);
    // The ball may have its colour before this wakes.
    for (GameObject* g = gameObject()->parent(); g; g = g->parent())
        if (auto* colorable = g->GetComponent<IColorableComponent>()) {
            color_ = colorable->color;
            break;
        }
}

void ColorBlindSymbol::OnEnable() {
    token_ = Utility::Accessibility::OnChanged.Subscribe([this] { Refresh(); });
    // The switch may have flipped while this was unsubscribed, so the symbol is brought up to date
    // at once.
    Refresh();
}

void ColorBlindSymbol::OnDisable() {
    Utility::Accessibility::OnChanged.Unsubscribe(token_);
}

void ColorBlindSymbol::OnColorChanged(int color) {
    color_ = color;
    Refresh();
}

std::shared_ptr<Sprite> ColorBlindSymbol::shown() const {
    if (!Utility::Accessibility::ColorBlind() || color_ < 0 ||
        color_ >= static_cast<int>(sprites_.size()))
        return nullptr;
    // Only 0 to 5 get here; -1 or 6 has already given null.
    return sprites_[static_cast<std::size_t>(color_)];
}

void ColorBlindSymbol::Refresh() {
    if (renderer_) renderer_->SetSprite(shown());
}
