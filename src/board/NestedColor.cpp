/*
 * Loads a list of layer sprites at Awake and, when told of a colour, shows the one whose index
 * equals that colour.
 */
#include "board/NestedColor.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(NestedColor)

void NestedColor::Awake() {
    sprites_ = LoadSprites(spriteNames);
    if (!randomEditorSpriteName.empty()) randomSprite_ = Sprite::Load(randomEditorSpriteName);
}

void NestedColor::Serialize(Fields& f) {
    f("Sprites", spriteNames)("randomEditorSprite", randomEditorSpriteName);
}

void NestedColor::OnColorChanged(int color) {
    auto* drawer = GetComponent<SpriteRenderer>();
    // Wild and unknown colours have no layer sprite of their own.
    if (!drawer || color < 0 || color >= static_cast<int>(sprites_.size())) return;
    // An entry without a loaded sprite leaves the present picture in place.
    if (auto& s = sprites_[static_cast<size_t>(color)]) drawer->SetSprite(s);
}
