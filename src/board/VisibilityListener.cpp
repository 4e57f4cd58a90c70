/*
 * Turns the renderer's visibility state into one event per change and keeps the static count in
 * step with it. The visible flag holds the last reported state, which LateUpdate and OnDisable
 * compare against before they report.
 */
#include "board/VisibilityListener.h"

#include <algorithm>

#include "engine/ComponentFactory.h"
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(VisibilityListener)

int VisibilityListener::visibleItems = 0;

namespace {
const engine::ResetHook kReset{[] { VisibilityListener::visibleItems = 0; }};
}  // namespace

void VisibilityListener::Start() {
    spriteRenderer = GetComponent<SpriteRenderer>();
}

void VisibilityListener::LateUpdate() {
    // The renderer knows after each frame whether the sprite was in view.
    if (!spriteRenderer) return;
    const bool now = spriteRenderer->isVisible();
    if (now && !visible)
        OnBecameVisible();
    else if (!now && visible)
        OnBecameInvisible();
}

void VisibilityListener::OnDisable() {
    // A switched-off item is no longer drawn.
    if (visible) OnBecameInvisible();
}

// Does not test the flag itself, so a second call in a row would count the item twice. Subscribers
// run while visible still has its old value.
void VisibilityListener::OnBecameVisible() {
    ++visibleItems;
    OnBecameVisib.Invoke(true);
    visible = true;
}

void VisibilityListener::OnBecameInvisible() {
    visibleItems = std::max(0, visibleItems - 1);
    OnBecameVisib.Invoke(false);
    visible = false;
}
