/*
 * Turns the enabled cameras, renderers, sprite masks and registered collectors into one sorted
 * DrawList. Build sets the shared state (pass, transform, clip, sort key, masking) and then calls
 * out to renderers and collectors, which call back into Quad and Mesh; each item is stamped with
 * the state of that moment. Masks are gathered per camera before its renderers, because masked
 * pieces are cut against them on the spot. Everything runs inside Build, and sorting comes last.
 */
#include "engine/render/DrawListBuilder.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PolygonClipper.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMask.h"

namespace engine {

namespace {
std::vector<DrawListBuilder::Collector*>& Collectors() {
    // Never destroyed: objects still alive at exit unregister from it.
    static auto* collectors = new std::vector<DrawListBuilder::Collector*>();
    return *collectors;
}

// Sorts after the camera passes, which count up from 0, so overlays land on top.
constexpr int kOverlayPass = 1 << 20;

/// The room the scratch lists of any builder have grown to: a builder made later (the next
/// scene's) starts with it, so cutting a masked piece does not grow them in play.
struct ScratchRoom {
    std::size_t mask = 0, clipIn = 0, clipOut = 0, clipScratch = 0, meshVerts = 0, meshIndices = 0;
} gRoom;

template <class T>
void CarryRoom(std::vector<T>& v, std::size_t& room) {
    // Works both ways: a builder that has grown raises the shared figure, and one with less room
    // is brought up to it.
    room = std::max(room, v.capacity());
    if (v.capacity() < room) v.reserve(room);
}

// Edges count as overlapping, so a renderer just touching the view is kept; z is ignored.
bool Overlaps(const Rect& a, const Bounds& b) {
    Vector3 lo = b.min(), hi = b.max();
    return lo.x <= a.xMax() && hi.x >= a.xMin() && lo.y <= a.yMax() && hi.y >= a.yMin();
}
}  // namespace

// Holds the bare pointer: the collector must stay alive until it is removed. Build calls
// collectors in the order added, and one added twice is called twice. Adding or removing during
// Build would upset its loops over this vector.
void DrawListBuilder::AddCollector(Collector* c) {
    Collectors().push_back(c);
}

void DrawListBuilder::RemoveCollector(Collector* c) {
    std::erase(Collectors(), c);
}

void DrawListBuilder::Build(int width, int height, const Camera* only) {
    width_ = width;
    height_ = height;
    CarryRoom(maskTriangles_, gRoom.mask);
    CarryRoom(clipIn_, gRoom.clipIn);
    CarryRoom(clipOut_, gRoom.clipOut);
    CarryRoom(clipScratch_, gRoom.clipScratch);
    CarryRoom(meshVerts_, gRoom.meshVerts);
    CarryRoom(meshIndices_, gRoom.meshIndices);
    list_.Clear(width, height);
    for (Renderer* r : Renderer::all())
        r->visible_ = false;
    // No camera is set yet and toScreen() is still that of the previous build; only the target
    // size is current.
    for (Collector* c : Collectors())
        c->Prepare(*this);

    const auto& cameras = Camera::allCameras();
    bool cleared = false;
    int pass = 0;
    auto drawCamera = [&](const Camera& cam) {
        camera_ = &cam;
        pass_ = pass++;
        const float W = static_cast<float>(width), H = static_cast<float>(height);
        const Rect pr{cam.rect.x * W, cam.rect.y * H, cam.rect.width * W, cam.rect.height * H};
        // The floor keeps a zero or negative size from dividing by zero in the scale below.
        const float halfH = std::max(cam.orthographicSize, 1e-4f);
        const float halfW = halfH * (pr.height > 0 ? pr.width / pr.height : 1.0f);
        const Vector3 c = cam.transform().position();
        // Read from the right: move the camera to the origin, undo its rotation, then scale to
        // pixels, flip y and centre in its rectangle. With an 800x600 target, full rect and size
        // 5, the scale is 60 pixels per unit, so with the camera at the origin, unrotated, world
        // (1, 1) lands on (460, 240).
        toScreen_ = Affine2D::TRS({pr.x + pr.width / 2, H - pr.y - pr.height / 2}, 0,
                                  {pr.width / (2 * halfW), -pr.height / (2 * halfH)}) *
                    Affine2D::TRS({}, -cam.transform().rotation(), {1, 1}) *
                    Affine2D::TRS({-c.x, -c.y}, 0, {1, 1});
        const bool fullScreen = pr.x <= 0 && pr.y <= 0 && pr.width >= W && pr.height >= H;
        // Flips the rectangle to y down: on a 600-pixel-high target, the bottom half (y 0, height
        // 300) gets its top at 300.
        clip_ =
            fullScreen ? -1 : list_.AddClipRect({pr.x, H - pr.y - pr.height, pr.width, pr.height});
        // A list has one clear colour, so the first solid-colour camera drawn decides it.
        if (!cleared && cam.clearFlags == Camera::ClearFlags::SolidColor) {
            list_.clearColor = cam.backgroundColor;
            cleared = true;
        }
        CollectMasks();
        CollectRenderers();
        for (Collector* col : Collectors()) {
            // A collector may set its own scissor; the next one must start from the camera's.
            const int keep = clip_;
            col->CollectWorld(*this);
            clip_ = keep;
        }
    };
    if (only) {
        drawCamera(*only);
    } else {
        // Cameras with a target texture are left out of the screen frame; they are drawn by
        // passing them as `only`.
        for (const Camera* cam : cameras)
            if (!cam->targetTexture) drawCamera(*cam);
    }
    if (!only) {
        camera_ = nullptr;
        pass_ = kOverlayPass;
        clip_ = -1;
        masked_ = false;
        // Drops the last camera's masks, which do not apply to overlays.
        maskTriangles_.clear();
        // Overlay content is laid out in screen pixels with y up.
        toScreen_ = Affine2D{1, 0, 0, -1, 0, static_cast<float>(height)};
        for (Collector* c : Collectors())
            c->CollectOverlay(*this);
    }
    camera_ = nullptr;
    // Only the items are reordered; their vertex and index ranges stay valid.
    list_.Sort();
}

void DrawListBuilder::CollectMasks() {
    maskTriangles_.clear();
    for (const SpriteMask* m : SpriteMask::all()) {
        if (!(camera_->cullingMask & (1u << m->gameObject()->layer()))) continue;
        const Affine2D toScreen = toScreen_ * Affine2D::FromTransform(m->transform());
        const auto& pts = m->vertices();
        const auto& tri = m->triangles();
        for (size_t i = 0; i + 2 < tri.size(); i += 3) {
            bool ok = true;
            // The sign is tested before the cast, which would turn a negative index into a huge
            // one. One bad index drops the whole triangle.
            for (size_t k = 0; k < 3; ++k)
                ok = ok && tri[i + k] >= 0 && static_cast<size_t>(tri[i + k]) < pts.size();
            if (!ok) continue;
            for (size_t k = 0; k < 3; ++k)
                maskTriangles_.push_back(toScreen.Apply(pts[static_cast<size_t>(tri[i + k])]));
        }
    }
}

void DrawListBuilder::CollectRenderers() {
    // For a rotated camera this is the bounding rectangle, so some renderers outside the actual
    // view are still collected.
    const Rect view = camera_->WorldRect();
    const int cameraClip = clip_;
    for (Renderer* r : Renderer::all()) {
        if (!(camera_->cullingMask & (1u << r->gameObject()->layer()))) continue;
        if (!Overlaps(view, r->bounds())) continue;
        r->visible_ = true;
        SetSortKey(SortingLayer::GetLayerValueFromID(r->sortingLayerID()), r->sortingOrder());
        masked_ = r->maskInteraction() == SpriteMaskInteraction::VisibleInsideMask;
        // Reset for each renderer, so a scissor set by one does not leak into the next.
        clip_ = cameraClip;
        r->Collect(*this);
    }
    masked_ = false;
    clip_ = cameraClip;
}

// A snapshot of the current state; the kind, submission number and ranges are filled in by the
// list when the item is added.
DrawItem DrawListBuilder::Key(const Object* source, const Texture* texture, TextImage* text) const {
    DrawItem key;
    key.pass = pass_;
    key.layer = layer_;
    key.order = order_;
    key.clip = clip_;
    key.source = source;
    key.texture = texture;
    key.text = text;
    return key;
}

void DrawListBuilder::Quad(const Object* source, const Texture* texture, TextImage* text,
                           const DrawVertex* v) {
    if (masked_) {
        // Splits the quad along its top-left to bottom-right diagonal, since clipping works on
        // triangles.
        static constexpr std::uint32_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
        EmitClipped(source, texture, text, v, 4, kQuadIndices, 6);
        return;
    }
    list_.AddQuad(Key(source, texture, text), v);
}

void DrawListBuilder::Quad(const Object* source, const Texture* texture, TextImage* text,
                           const Vector2 corners[4], float u0, float v0, float u1, float v1,
                           Color color) {
    DrawVertex v[4];
    // Corners run clockwise from top-left, so (u0, v0) goes to the first and (u1, v1) to the
    // third.
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; ++i)
        v[i] = DrawVertex{corners[i].x, corners[i].y, us[i], vs[i], color};
    Quad(source, texture, text, v);
}

void DrawListBuilder::Mesh(const Object* source, const Texture* texture, const DrawVertex* v,
                           std::uint32_t vertexCount, const std::uint32_t* indices,
                           std::uint32_t indexCount) {
    if (vertexCount == 0 || indexCount < 3) return;
    if (masked_) {
        EmitClipped(source, texture, nullptr, v, vertexCount, indices, indexCount);
        return;
    }
    list_.AddMesh(Key(source, texture, nullptr), v, vertexCount, indices, indexCount);
}

// Each triangle is cut by each mask triangle; the pieces inside are fanned into one mesh. The
// mask triangles of a triangulated polygon do not overlap, so nothing is drawn twice.
void DrawListBuilder::EmitClipped(const Object* source, const Texture* texture, TextImage* text,
                                  const DrawVertex* v, std::uint32_t vertexCount,
                                  const std::uint32_t* indices, std::uint32_t indexCount) {
    meshVerts_.clear();
    meshIndices_.clear();
    for (std::uint32_t i = 0; i + 2 < indexCount; i += 3) {
        if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount ||
            indices[i + 2] >= vertexCount)
            continue;
        // With no mask triangles this loop never runs, so masked content draws nothing.
        for (size_t m = 0; m + 2 < maskTriangles_.size(); m += 3) {
            clipIn_.clear();
            clipIn_.push_back(v[indices[i]]);
            clipIn_.push_back(v[indices[i + 1]]);
            clipIn_.push_back(v[indices[i + 2]]);
            PolygonClipper::Clip(clipIn_.data(), 3, &maskTriangles_[m], 3, clipOut_, clipScratch_);
            if (clipOut_.empty()) continue;
            // The fan's indices count from the start of the piece, which sits behind the earlier
            // pieces in the shared mesh.
            const auto base = static_cast<std::uint32_t>(meshVerts_.size());
            meshVerts_.insert(meshVerts_.end(), clipOut_.begin(), clipOut_.end());
            // A piece of five corners gives the triangles (0,1,2), (0,2,3) and (0,3,4); fewer than
            // three corners give none.
            for (std::uint32_t k = 1; k + 1 < clipOut_.size(); ++k) {
                meshIndices_.push_back(base);
                meshIndices_.push_back(base + k);
                meshIndices_.push_back(base + k + 1);
            }
        }
    }
    if (meshIndices_.empty()) return;
    // All pieces go in as one item, so they share one place in the sort. The list copies the data,
    // leaving the scratch vectors free for the next call.
    list_.AddMesh(Key(source, texture, text), meshVerts_.data(),
                  static_cast<std::uint32_t>(meshVerts_.size()), meshIndices_.data(),
                  static_cast<std::uint32_t>(meshIndices_.size()));
}

}  // namespace engine
