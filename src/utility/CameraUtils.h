#pragma once
// Geometry of what a camera shows, and drawing one object on its own into a texture.
#include <memory>

#include "engine/Math.h"

namespace engine {
class Camera;
class GameObject;
class Texture;
}  // namespace engine

namespace Utility {

class CameraUtils {
  public:
    /// The world rectangle between the points under viewport (0, 0) and (1, 1) at the near clip
    /// plane; empty without a camera.
    static engine::Rect GetCameraWorldRect(const engine::Camera* camera);
    static engine::Rect GetCameraWorldRect(const engine::Camera& camera) {
        return GetCameraWorldRect(&camera);
    }
    /// The world point under viewport (0, 0) at the near clip plane.
    static engine::Vector3 GetCameraWorldBottomBorder(const engine::Camera* camera);
    static engine::Vector3 GetCameraWorldBottomBorder(const engine::Camera& camera) {
        return GetCameraWorldBottomBorder(&camera);
    }
    /// Draws only `object` (and what is below it) as `camera` sees it into a new width x height
    /// texture with point filtering. The object is moved to layer 31 for the render and put back.
    /// Null without a camera or object, or for a non-positive size.
    static std::shared_ptr<engine::Texture> RenderToTexture(engine::Camera* camera,
                                                            engine::GameObject* object, int height,
                                                            int width);
};

}  // namespace Utility
