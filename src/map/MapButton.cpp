/*
 * Turns its object into a clickable image and ties the click to one of two actions, chosen by a
 * string from the scene's fields.
 */
#include "map/MapButton.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "session/AnimationManager.h"
#include "session/GUIEvents.h"
#include "utility/UiBuilder.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(MapButton)

void MapButton::Serialize(Fields& f) {
    f("action", action)("sprite", sprite);
}

void MapButton::Awake() {
    auto* image = GetComponent<Image>();
    // Existing components are reused, so the object may come with or without them.
    if (!image) image = gameObject()->AddComponent<Image>();
    Utility::UiBuilder::Slice(image, sprite);
    auto* button = GetComponent<Button>();
    if (!button) button = gameObject()->AddComponent<Button>();
    // The handler holds its own copy, so changing action after Awake has no effect on the click. A
    // string other than the two below does nothing.
    const std::string what = action;
    button->onClick.Subscribe([what] {
        if (what == "Settings") {
            GUIEvents::Settings();
        } else if (what == "Help") {
            AnimationManager::Click();
            AnimationManager::ShowGlobal("Tutorial");
        }
    });
}
