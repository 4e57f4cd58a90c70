/*
 * Loads the level asset when the component is enabled, then in Start turns the edge collider's
 * outline into one object that both fills the board and masks what is drawn inside it. Outline
 * points pass from OutlinePoints through AddMorePoints into world space and on to UpdateSprite,
 * which triangulates them. Separately, GetPathCollider casts rays across the outline's bounds and
 * reduces the wall hits to a centre path. Asset errors are caught and logged, so the scene keeps
 * running without a level or with the settings it already had.
 */
#include "session/LevelSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/PointBounds.h"
#include "engine/SceneManager.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/DrawList.h"
#include "engine/render/PolygonRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "session/LevelManager.h"
#include "session/Triangulator.h"
#include "utility/SceneInstance.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(LevelSettings)

LevelSettings* LevelSettings::Instance = nullptr;

namespace {

constexpr float kScanStep = 0.1f;
constexpr float kRayLength = 100.0f;
constexpr int kPathEvery = 50;
constexpr float kSegmentSplit = 1000.0f;
constexpr int kMaxRows = 100000;  // a board 10,000 units tall; none comes near

}  // namespace

// Enabling the registered loader again stops at the first line, so a level loaded by number in the
// meantime is not replaced by the scene's own.
void LevelSettings::OnEnable() {
    if (Instance == this) return;
    Utility::SceneInstance::Claim(Instance, this);
    LoadLevel(0);
}

void LevelSettings::OnDestroy() {
    Utility::SceneInstance::Release(Instance, this);
}

// The settings are read before the mask is built because CreateBorderMask copies levelColor from
// them. If reading throws, gameSetting keeps its previous values and the board is still filled.
void LevelSettings::Start() {
    try {
        gameSetting = GameSettingsScriptable::Load();
    } catch (const AssetError& e) {
        Debug::LogError(e.what());
    }
    // The board fill, and the mask that clips what draws inside masks to the board: the water
    // and the beams of stripe blasts, which stop at the board's edge.
    CreateBorderMask("Water", true, true);
}

void LevelSettings::LoadLevel(int num) {
    const std::string scene = SceneManager::activeSceneName();
    // The leading :: is needed because the member LevelScriptable hides the class of the same name
    // inside this class.
    const std::string path = num != 0 ? ::LevelScriptable::ResourcePath(num) : "Levels/" + scene;
    // Both fields are cleared before the load, so a failure cannot leave the previous level's
    // numbers in place.
    LevelScriptable.reset();
    loadedLevel = 0;
    try {
        LevelScriptable = ::LevelScriptable::Load(path);
        // Reached only when Load has returned, so a nonzero loadedLevel goes with a filled
        // LevelScriptable. A later success does not clear loadError_; test LevelScriptable to
        // learn whether a level is there.
        loadedLevel = num != 0 ? num : LevelManager::LevelNumberOf(scene);
    } catch (const AssetError& e) {
        loadError_ = e;
        Debug::LogError(e.what());
    }
}

// ---- outline geometry ------------------------------------------------------------------------

std::vector<Vector2> LevelSettings::OutlinePoints() const {
    std::vector<Vector2> points;
    if (auto* edge = GetComponent<EdgeCollider2D>()) points = edge->points();
    // Repeating the first point gives the closing edge a pair of its own, which AddMorePoints
    // needs because it walks neighbouring pairs. Fewer than two points are returned as they are.
    if (points.size() >= 2 && !(points.front() == points.back())) points.push_back(points.front());
    return points;
}

std::vector<Vector2> LevelSettings::AddMorePoints(const std::vector<Vector2>& v) const {
    std::vector<Vector2> out;
    for (size_t i = 1; i < v.size(); ++i) {
        Vector2 a = v[i - 1], b = v[i];
        // d is the length in splits, not units. A segment of 2500 gives d = 2.5 and a step of 1000
        // units, so k = 0, 1, 2 adds points at 0, 1000 and 2000. The segment's end is added as the
        // start of the next one.
        float d = (b - a).magnitude() / kSegmentSplit;
        // Coincident points would divide by zero below; skipping them also drops the duplicate.
        if (d <= 0) continue;
        Vector2 step = (b - a) / d;
        for (int k = 0; static_cast<float>(k) < d; ++k)
            out.push_back(transform().TransformPoint(a + step * static_cast<float>(k)));
    }
    return out;
}

// Only scale and position are applied, not rotation. With x from -4 to 4, scale 2 and position 1,
// the left edge is -7 and the width 16.
Rect LevelSettings::GetRectVertices(const std::vector<Vector2>& points,
                                    const Transform& reference) {
    if (points.empty()) return {};
    Vector3 s = reference.localScale();
    Vector3 p = reference.position();
    const PointBounds b = PointBounds::Of(points);
    float x = b.min.x * s.x + p.x, y = b.min.y * s.y + p.y;
    return {x, y, (b.max.x * s.x + p.x) - x, (b.max.y * s.y + p.y) - y};
}

std::vector<Vector2> LevelSettings::GetBorders(std::vector<Vector2>& right) const {
    std::vector<Vector2> left;
    right.clear();
    const Rect r = GetRectVertices(OutlinePoints(), transform());
    const std::uint32_t walls = LayerMask::GetMask("Border");
    // Rows are counted, not stepped in floats: far from zero a float step of 0.1 adds nothing
    // and the walk would never end.
    const double rows = std::isfinite(r.height) ? std::ceil(r.height / kScanStep) : 0.0;
    // Clamping comes before the cast because converting an out-of-range double to int is
    // undefined. A height of 12.05 gives 121, so rows 1 to 120 are scanned; an empty outline has
    // height 0 and gives none.
    const int rowCount = static_cast<int>(std::clamp(rows, 0.0, static_cast<double>(kMaxRows)));
    for (int row = 1; row < rowCount; ++row) {
        const float y = r.y + static_cast<float>(row) * kScanStep;
        // Each ray starts one unit outside the bounds and runs inward, so it meets the outermost
        // wall on its side first.
        RaycastHit2D fromLeft = Physics2D::Raycast({r.x - 1, y}, {1, 0}, kRayLength, walls);
        RaycastHit2D fromRight =
            Physics2D::Raycast({r.x + r.width + 1, y}, {-1, 0}, kRayLength, walls);
        // Both hits are stored or neither, which keeps left[i] and right[i] on the same row.
        if (!fromLeft || !fromRight) continue;
        left.push_back(fromLeft.point);
        right.push_back(fromRight.point);
    }
    return left;
}

std::vector<Vector2> LevelSettings::PathFromBorders(const std::vector<Vector2>& left,
                                                    const std::vector<Vector2>& right) {
    std::vector<Vector2> path;
    float previous = 0;
    const size_t rows = std::min(left.size(), right.size());
    for (size_t i = 0; i < rows; ++i) {
        float mid = (left[i].x + right[i].x) / 2;
        // With a previous midpoint of 2, a current one of 4 and y = 0.25, x is 2.5. From y = 1
        // upward x is the row's own midpoint, and at or below 0 it is the previous one.
        float x = previous + Mathf::Clamp(left[i].y, 0.0f, 1.0f) * (mid - previous);
        // The index counts stored rows, so rows skipped by the scan widen the gap between path
        // points.
        if (i % kPathEvery == 0) path.push_back({x, left[i].y});
        previous = mid;
    }
    return path;
}

std::vector<Vector2> LevelSettings::GetPathCollider() const {
    std::vector<Vector2> right;
    std::vector<Vector2> left = GetBorders(right);
    return PathFromBorders(left, right);
}

// ---- board fill and mask ---------------------------------------------------------------------

GameObject* LevelSettings::CreateBorderMask(const std::string& layer, bool enableSprite,
                                            bool enableMaks) {
    const std::string name = MaskObjectPrefix + layer;
    // Inactive objects are searched too, so a hidden mask is reused instead of a second one being
    // made under the same name.
    GameObject* maskObject = GameObject::FindIncludingInactive(name);
    if (!maskObject) {
        maskObject = GameObject::Create(name);
        maskObject->AddComponent<PolygonRenderer>();
        maskObject->AddComponent<SpriteMask>();
    }
    UpdateSprite(AddMorePoints(OutlinePoints()), *maskObject);

    if (auto* fill = maskObject->GetComponent<PolygonRenderer>()) {
        fill->SetEnabled(enableSprite);
        fill->SetColor(gameSetting.levelColor);
        // The sorting comes from the outline art; the layer argument only forms the object's name.
        if (auto* art = GetComponent<Renderer>()) {
            fill->SetSortingLayerName(art->sortingLayerName());
            fill->SetSortingOrder(art->sortingOrder());
        }
    }
    if (auto* mask = maskObject->GetComponent<SpriteMask>()) mask->SetEnabled(enableMaks);
    SwitchOffOutlineArt();
    return maskObject;
}

void LevelSettings::UpdateSprite(const std::vector<Vector2>& points, GameObject& maskObject) {
    std::vector<std::uint16_t> narrow = Triangulator::Triangulate(points);
    std::vector<int> triangles(narrow.begin(), narrow.end());
    // The object stays at the origin unscaled, so the world points serve as its local points.
    maskObject.transform().SetPosition({0, 0, 0});
    maskObject.transform().SetLocalScale({1, 1, 1});
    if (auto* fill = maskObject.GetComponent<PolygonRenderer>())
        fill->SetPolygon(points, triangles);
    // The index list is moved away here, so the fill must take its copy first.
    if (auto* mask = maskObject.GetComponent<SpriteMask>())
        mask->SetPolygon(points, std::move(triangles));
}

// Only the renderer is disabled. The object stays active because its collider and transform still
// supply the outline.
void LevelSettings::SwitchOffOutlineArt() {
    if (auto* art = GetComponent<Renderer>()) art->SetEnabled(false);
}
