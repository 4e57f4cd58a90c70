/*
 * Creates interface objects under a given parent and sets up their rectangle, text or image.
 * Labels and pictures both start from the point-anchored rectangle and add their component to its
 * object, so layout rules live in one place. The pieces are returned as raw pointers for the
 * caller to adjust further.
 */
#include "utility/UiBuilder.h"

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace Utility {

namespace {
constexpr Color kOutline{0.05f, 0.12f, 0.14f, 1.0f};

// Reuses a RectTransform the object already has, so that a second one is not added.
RectTransform* RectOf(GameObject* g) {
    auto* rt = g->GetComponent<RectTransform>();
    return rt ? rt : g->AddComponent<RectTransform>();
}
}  // namespace

// Both anchors get the same point, so the size delta is the full size and does not follow the
// parent's size.
RectTransform* UiBuilder::Rect(GameObject* parent, const std::string& name, Vector2 anchor,
                               Vector2 position, Vector2 size) {
    RectTransform* rt = RectOf(GameObject::Create(name, parent));
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

// The anchors span the parent from corner to corner; the zero size delta then leaves no margin,
// and the rectangle follows the parent when it resizes.
RectTransform* UiBuilder::Stretch(GameObject* parent, const std::string& name) {
    RectTransform* rt = RectOf(GameObject::Create(name, parent));
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

Text* UiBuilder::Label(GameObject* parent, const std::string& name, Vector2 anchor,
                       Vector2 position, Vector2 size, int fontSize, const std::string& text) {
    auto* t = Rect(parent, name, anchor, position, size)->gameObject()->AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->wrap = false;
    t->outlineColor = kOutline;
    t->outlineWidth = fontSize >= 40 ? 4.0f : 3.0f;
    t->raycastTarget = false;
    t->SetText(text);
    return t;
}

Image* UiBuilder::Picture(GameObject* parent, const std::string& name, const std::string& sprite,
                          Vector2 anchor, Vector2 position, Vector2 size) {
    auto* image = Rect(parent, name, anchor, position, size)->gameObject()->AddComponent<Image>();
    image->SetSprite(Sprite::Load(sprite));
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

// Turns off the aspect lock, which Picture switches on, because a panel has to stretch freely to
// its rectangle.
void UiBuilder::Slice(Image* image, const std::string& sprite) {
    image->SetSprite(Sprite::Load(sprite));
    image->type = Image::Type::Sliced;
    image->preserveAspect = false;
}

// Searches depth first and tests a node before its children, so a match deep under the first child
// wins over a later direct child. The root must not be null; null comes back when nothing matches.
GameObject* UiBuilder::FindByName(GameObject* root, const std::string& name) {
    if (root->name() == name) return root;
    for (auto& child : root->children())
        if (GameObject* found = FindByName(child.get(), name)) return found;
    return nullptr;
}

}  // namespace Utility
