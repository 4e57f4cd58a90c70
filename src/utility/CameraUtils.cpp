/*
 * Turns the corners of a camera's view into world positions, and draws one object alone by lending
 * it another layer while the camera's mask and target are swapped. Layers, mask and target are put
 * back before the texture is returned.
 */
#include "utility/CameraUtils.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace Utility {

using namespace engine;

namespace {
constexpr int kIsolatedLayer = 31;

// Each object's own layer is saved before it is overwritten, so a tree of mixed layers is restored
// exactly.
void SaveAndSetLayer(GameObject* g, std::vector<std::pair<GameObject*, int>>& saved) {
    saved.emplace_back(g, g->layer());
    g->SetLayer(kIsolatedLayer);
    for (auto& child : g->children())
        SaveAndSetLayer(child.get(), saved);
}
}  // namespace

Rect CameraUtils::GetCameraWorldRect(const Camera* camera) {
    if (!camera) return {};
    const Vector3 lo = camera->ViewportToWorldPoint({0, 0, camera->nearClipPlane});
    const Vector3 hi = camera->ViewportToWorldPoint({1, 1, camera->nearClipPlane});
    // Two opposite corners describe the view only while the camera isn't rotated; z is dropped.
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

Vector3 CameraUtils::GetCameraWorldBottomBorder(const Camera* camera) {
    if (!camera) return {};
    return camera->ViewportToWorldPoint({0, 0, camera->nearClipPlane});
}

// Height comes before width here, while Texture takes the width first.
std::shared_ptr<Texture> CameraUtils::RenderToTexture(Camera* camera, GameObject* object,
                                                      int height, int width) {
    if (!camera || !object || width <= 0 || height <= 0) {
        Debug::LogError("RenderToTexture needs a camera, an object and a positive size");
        return nullptr;
    }
    auto target = std::make_shared<Texture>(width, height);
    target->filterMode = Texture::FilterMode::Point;
    std::vector<std::pair<GameObject*, int>> saved;
    SaveAndSetLayer(object, saved);
    const std::uint32_t mask = camera->cullingMask;
    auto previousTarget = camera->targetTexture;
    // Only layer 31 is drawn, so no other object in view may be using it.
    camera->cullingMask = 1u << kIsolatedLayer;
    camera->targetTexture = target;
    camera->Render();
    camera->targetTexture = previousTarget;
    camera->cullingMask = mask;
    for (auto& [g, layer] : saved)
        g->SetLayer(layer);
    // The render target's pixels become a texture of their own.
    auto result = std::make_shared<Texture>(ImageRGBA(target->image()));
    result->filterMode = Texture::FilterMode::Point;
    return result;
}

}  // namespace Utility
