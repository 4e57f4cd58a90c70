#pragma once
// An orthographic view of the world. Screen points are in pixels with the origin at the bottom-left
// of the screen (or of the target texture); viewport points are 0..1 over the camera's rect; the z
// of a screen or viewport point is the distance in front of the camera.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Layers.h"
#include "engine/Math.h"
#include "engine/Registry.h"

namespace engine {

class Texture;

class Camera : public Component {
  public:
    enum class ClearFlags { SolidColor, Depth, Nothing };

    /// The enabled camera tagged "MainCamera" (the first one enabled); null if none.
    static Camera* main();
    /// Enabled cameras in drawing order (depth, then the order they were enabled).
    static const std::vector<Camera*>& allCameras();

    bool orthographic = true;
    float orthographicSize = 5.0f;  ///< half the view height, world units
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    ClearFlags clearFlags = ClearFlags::SolidColor;
    float depth = 0.0f;
    std::uint32_t cullingMask = LayerMask::Everything;  ///< object layers this camera draws
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Rect rect{0, 0, 1, 1};  ///< viewport rectangle, 0..1 of the screen
    /// When set, the camera draws into this texture (its size is the camera's screen) on Render().
    std::shared_ptr<Texture> targetTexture;

    /// Width / height of the pixel rect.
    float aspect() const;
    /// The camera's area in screen pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    /// Size of the screen (or target) the camera draws on, in pixels.
    Vector2 screenSize() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    /// The world rectangle this camera shows (axis-aligned bounds when rotated).
    Rect WorldRect() const;

    /// Draws this camera alone into `targetTexture` now (nothing happens without a target).
    void Render();

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(Fields& f) override;

  private:
    Registry<Camera>::Entry registry_;
};

}  // namespace engine
