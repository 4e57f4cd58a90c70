/*
 * Keeps a ball's colour index, its sprite and its colour followers in step, and finds the
 * neighbours it can link to. Colour changes end in SetColor, which stores the index, swaps the
 * sprite and notifies the followers; the random and specific changes then repeat it for the colour
 * parts found in the object's children. The neighbour query only reads colours, so callers can ask
 * about a colour the ball does not have.
 */
#include "board/IColorableComponent.h"

#include <algorithm>

#include "board/ColorGenerator.h"
#include "board/IColorChangable.h"
#include "board/IDestroyableComponent.h"
#include "board/IHighlightableComponent.h"
#include "board/Item.h"
#include "board/ItemSound.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(IColorableComponent)

void IColorableComponent::Awake() {
    highlightable = GetComponent<IHighlightableComponent>();
    destroyable = GetComponent<IDestroyableComponent>();
    itemSound = GetComponent<ItemSound>();
    // Must come before SetColor below, which takes the picture from sprites_; with the list still
    // empty no sprite would be set.
    sprites_ = LoadSprites(spriteNames);
    if (!randomEditorSpriteName.empty()) randomSprite_ = Sprite::Load(randomEditorSpriteName);
    // A ball placed by the level shows the colour the level gave it.
    SetColor(color);
}

void IColorableComponent::Serialize(Fields& f) {
    f("color", color)("Sprites", spriteNames)("randomEditorSprite", randomEditorSpriteName)(
        "RandomColorOnAwake", RandomColorOnAwake);
}

namespace {
constexpr size_t kOverlapRoom = 64;

// A ball's colour parts, with room made at start-up.
std::vector<IColorableComponent*> gOthers = [] {
    std::vector<IColorableComponent*> made;
    made.reserve(8);
    return made;
}();
}  // namespace

void IColorableComponent::SetColor(int _color) {
    if (Debug::Enabled(LogLevel::Info)) Debug::Log("Set color: " + std::to_string(_color));
    color = _color;
    auto* drawer = GetComponent<SpriteRenderer>();
    if (!drawer) drawer = gameObject()->GetComponentInChildren<SpriteRenderer>(true);
    // The checks run left to right and guard the index: -1 never reaches the cast. With six
    // sprites, colours -1 and 6 both leave the previous picture in place, yet the followers are
    // still told.
    if (color >= 0 && drawer && color < static_cast<int>(sprites_.size()) &&
        sprites_[static_cast<size_t>(color)])
        drawer->SetSprite(sprites_[static_cast<size_t>(color)]);
    gameObject()->ForEachComponentInChildren<IColorChangable>(
        [this](IColorChangable* follower) { follower->OnColorChanged(color); }, true);
}

void IColorableComponent::SetColorOnAll(int c) {
    // Every ball placed from the pool is coloured: one list, reused (SetColor never comes back
    // here).
    gOthers.clear();
    gameObject()->GetComponentsInChildren(gOthers, true);
    for (auto* other : gOthers)
        other->SetColor(c);
}

void IColorableComponent::RandomizeColor() {
    Debug::Log("GenColor");
    // The -1 excludes no colour, so a ball may draw the one it already has.
    color = ColorGenerator::GenColor(6, -1, false);
    SetColor(color);
    SetColorOnAll(color);
}

void IColorableComponent::ChangeSpecificColor(int newColor) {
    color = newColor;
    SetColor(newColor);
    SetColorOnAll(newColor);
}

void IColorableComponent::OnAnimChangeColor() {
    // Objects without an Item keep their colour as well.
    if (color >= 0 && GetComponent<Item>()) RandomizeColor();
}

void IColorableComponent::OnGetFromPool(Vector2 /*pos*/) {
    // With the flag off, the object comes back with the colour it last had.
    if (RandomColorOnAwake) RandomizeColor();
}

std::vector<IColorableComponent*> IColorableComponent::GetNearMatches() const {
    return GetNearMatches(color);
}

std::vector<IColorableComponent*> IColorableComponent::GetNearMatches(int asColor) const {
    std::vector<IColorableComponent*> out;
    GetNearMatches(asColor, out);
    return out;
}

void IColorableComponent::GetNearMatches(int asColor,
                                         std::vector<IColorableComponent*>& out) const {
    const std::string& tag = gameObject()->tag();
    // The condition covers both tests: a tag containing "nested" anywhere, or exactly "potion",
    // gets the wider reach of 1.5.
    const float r = tag.find("nested") != std::string::npos || tag == "potion" ? 1.5f : 1.1f;
    out.clear();
    // Only read while the overlaps are walked below, which calls nothing that queries again.
    static std::vector<Collider2D*> overlaps = [] {
        std::vector<Collider2D*> made;
        made.reserve(kOverlapRoom);  // a crowded spot of the board, from the start
        return made;
    }();
    Physics2D::OverlapCircleAll(transform().position(), r, overlaps, LayerMask::Everything);
    for (Collider2D* c : overlaps) {
        if (!c || c->gameObject() == gameObject()) continue;
        auto* other = c->gameObject()->GetComponent<IColorableComponent>();
        // With asColor 2, neighbours of colour 2 and -1 pass and colour 0 is dropped; with asColor
        // -1 only wild ones pass.
        if (!other || (other->color != -1 && other->color != asColor)) continue;
        // An object with several colliders can turn up more than once in the overlaps, but is
        // returned once.
        if (std::find(out.begin(), out.end(), other) == out.end()) out.push_back(other);
    }
}
