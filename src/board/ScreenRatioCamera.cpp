/*
 * Sets the main camera's orthographic size once, at Awake, from a picture's width and the screen's
 * proportions; later screen changes are not followed.
 */
#include "board/ScreenRatioCamera.h"

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(ScreenRatioCamera)

void ScreenRatioCamera::Serialize(Fields& f) {
    f("map", map);
}

void ScreenRatioCamera::Awake() {
    Camera* main = Camera::main();
    auto picture = map.empty() ? nullptr : Sprite::Load(map);
    if (!main || !picture) {
        Debug::LogWarning("ScreenRatioCamera: no main camera or no picture '" + map + "'");
        return;
    }
    Vector2 screen = main->screenSize();
    if (screen.x <= 0.0f) return;
    // orthographicSize is half the view height: a picture 10 wide on a 1000 x 2000 screen gives
    // 10, so the view is 20 high and 10 wide.
    main->orthographicSize = picture->size().x * 0.5f * screen.y / screen.x;
}
