#pragma once
// The root of an interface: its graphics are drawn in hierarchy order under the canvas's sorting
// layer and order.
//
//   ScreenSpaceOverlay  drawn over the world; laid out on a 1080x1920 portrait reference scaled to
//                       the screen (matching width, height or between them); its transform is in
//                       screen pixels (origin bottom-left)
//   ScreenSpaceCamera   the same layout placed in front of a camera, so its transform is in world
//                       units; sorted with the world by sorting layer and order
//   WorldSpace          a rectangle in the world (its own size and transform)
//
// A canvas below another one is part of it unless `overrideSorting` gives it its own sort key.
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Registry.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

template <>
struct EnumNames<RenderMode> {
    static std::vector<std::pair<const char*, RenderMode>> names() {
        return {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                {"WorldSpace", RenderMode::WorldSpace}};
    }
};

class Canvas : public Component {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Vector2 referenceResolution{1080, 1920};
    /// 0 matches the reference width, 1 the height, between them a blend.
    float matchWidthOrHeight = 0.5f;
    /// Camera of a ScreenSpaceCamera canvas (the main camera when unset).
    Ref<Camera> worldCamera;
    float planeDistance = 10.0f;
    bool overrideSorting = false;

    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id);
    const std::string& sortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// Reference units to screen pixels of a screen canvas (1 for world space).
    float scaleFactor() const;
    /// The camera this canvas is drawn with (null for an overlay).
    Camera* renderCamera() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform* rectTransform();

    /// The pixel scale the texts under it were last prepared for (0 until first drawn).
    float preparedTextScale = 0.0f;

    /// Sets the root rectangle and transform of a screen canvas for the current screen.
    void LayoutRoot();

    /// Every enabled canvas, in the order they were enabled.
    static const std::vector<Canvas*>& all();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Fields: "renderMode", "referenceResolution", "matchWidthOrHeight", "planeDistance",
    /// "overrideSorting", "sortingLayerName", "sortingOrder".
    void Serialize(Fields& f) override;

  private:
    int sortingLayerID_ = 0;
    int sortingOrder_ = 0;
    Registry<Canvas>::Entry registry_;
};

}  // namespace engine
