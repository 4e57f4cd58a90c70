/*
 * Draws a marker's level number on the world canvas. Start finds the marker through the label's
 * parents, sets the text and moves the label to the canvas; from then on LateUpdate copies the
 * pin's position every frame, since the label no longer hangs under the marker.
 */
#include "map/MapLevelNumber.h"

#include <charconv>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "map/MapLevel.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(MapLevelNumber)

int MapLevelNumber::NumberFromName(const std::string& markerName, int fallback) {
    std::string digits;
    for (size_t at = 0; at < markerName.size();) {
        if (markerName.compare(at, 5, "Level") == 0) {
            at += 5;
        } else {
            digits += markerName[at++];
        }
    }
    int n = 0;
    const char* end = digits.data() + digits.size();
    auto [ptr, ec] = std::from_chars(digits.data(), end, n);
    // "Level12" gives 12, while "Level" leaves no digits and "Level12a" stops before the end, so
    // both return the fallback.
    if (digits.empty() || ec != std::errc() || ptr != end) return fallback;
    return n;
}

void MapLevelNumber::Start() {
    // The parents must be read before SetParent below cuts the label off from them.
    GameObject* parent = gameObject()->parent();
    GameObject* marker = parent ? parent->parent() : nullptr;
    mapLevel = marker ? marker->GetComponent<MapLevel>() : nullptr;
    pin = parent;
    auto* rect = GetComponent<RectTransform>();
    if (!rect) rect = gameObject()->AddComponent<RectTransform>();
    rect->SetSizeDelta({220, 130});
    text = GetComponent<Text>();
    if (!text) {
        text = gameObject()->AddComponent<Text>();
        text->fontSize = 78;
        text->outlineWidth = 4;
        text->outlineColor = Color{0.05f, 0.2f, 0.12f, 1};
        text->raycastTarget = false;
    }
    const int fallback = mapLevel ? mapLevel->Number : 0;
    text->SetText(std::to_string(marker ? NumberFromName(marker->name(), fallback) : fallback));
    canvasMap = GameObject::FindByName("WorldCanvas");
    if (canvasMap) {
        transform().SetParent(&canvasMap->transform(), true);
        transform().SetLocalScale({1, 1, 1});
    }
}

void MapLevelNumber::LateUpdate() {
    // The pin belongs to the marker, so its loss means the marker is gone; leaving here also keeps
    // mapLevel from being used afterwards.
    if (!pin) {
        GameObject::Destroy(gameObject());
        return;
    }
    transform().SetPosition(pin->transform().position());
    if (text && mapLevel) {
        Color c = text->color();
        // The number of a locked level is hidden through its alpha, keeping the colour for later.
        c.a = mapLevel->IsLocked ? 0.0f : 1.0f;
        text->SetColor(c);
    }
}
