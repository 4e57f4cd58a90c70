#include "session/GeneratorItems.h"

#include <algorithm>
#include <vector>

#include "board/VisibilityListener.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "session/LevelManager.h"
#include "shared/IPoolableComponent.h"
#include "shared/ObjectPooler.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(GeneratorItems)

namespace {
// Spawns stay half an item inside each wall.
constexpr float kWallInset = 0.5f;
}  // namespace

void GeneratorItems::Serialize(Fields& f) {
    std::vector<float> limits(x_limit.begin(), x_limit.end());
    f("destroyCounter", destroyCounter)("fracAmount", fracAmount)("size", size)("x_limit", limits);
    if (limits.size() != 2) f.Fail("x_limit", "expected [left, right]");
    x_limit = {limits[0], limits[1]};
}

void GeneratorItems::Awake() {
    ComputeWorldRect();
    auto* box = GetComponent<BoxCollider2D>();
    if (!box) box = gameObject()->AddComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    box->SetOffset(Vector2::zero());  // the zone is centred on the object
}

void GeneratorItems::Start() {
    // On the first frame every wall of the scene exists, whatever order the scene was built in.
    FindWallLimits();
}

void GeneratorItems::OnDisable() {
    // Switching off stops the refill; what is still owed stays owed.
    remaining_ = 0;
    running_ = false;
}

void GeneratorItems::ComputeWorldRect() {
    Vector3 p = transform().position();
    Vector3 s = transform().lossyScale();
    float w = size.x * s.x, h = size.y * s.y;
    worldRect = {p.x - w * 0.5f, p.y - h * 0.5f, w, h};
}

void GeneratorItems::FindWallLimits() {
    Vector2 origin = transform().position();
    std::uint32_t mask = LayerMask::GetMask("Border");
    bool found = false;
    float lo = 0.0f, hi = 0.0f;
    for (Vector2 dir : {Vector2::left(), Vector2::right()}) {
        for (const RaycastHit2D& hit : Physics2D::RaycastAll(origin, dir, Mathf::Infinity, mask)) {
            // Only the board outline counts as a wall here.
            if (!dynamic_cast<EdgeCollider2D*>(hit.collider)) continue;
            lo = found ? std::min(lo, hit.point.x) : hit.point.x;
            hi = found ? std::max(hi, hit.point.x) : hit.point.x;
            found = true;
        }
    }
    if (!found) return;
    x_limit = {lo + kWallInset, hi - kWallInset};
}

int GeneratorItems::SpawnCount(int owed, int visible, float frac) {
    int count = owed < 0 ? 0 : std::min(owed, MaxItemsOnScreen - visible);
    return std::max(0, Mathf::RoundToInt(static_cast<float>(count) * frac));
}

void GeneratorItems::GenerateItems(int) {
    if (destroyCounter < 1) return;
    if (!LevelManager::Instance || LevelManager::Instance->gameStatus() != GameState::Playing)
        return;
    if (running_) {
        // Only what the running refill does not already cover, with its spawns counted as on
        // screen: one refill at a time, never two side by side.
        int extra = SpawnCount(destroyCounter - remaining_,
                               VisibilityListener::visibleItems + remaining_, fracAmount);
        if (extra > 0) {
            remaining_ += extra;
            if (Debug::Enabled(LogLevel::Info))
                Debug::Log("Generate items: " + std::to_string(extra));
        }
        return;
    }
    remaining_ = SpawnCount(destroyCounter, VisibilityListener::visibleItems, fracAmount);
    if (Debug::Enabled(LogLevel::Info)) Debug::Log("Generate items: " + std::to_string(remaining_));
    if (remaining_ > 0) StartCoroutine(GenerateItemsCor());
}

Routine GeneratorItems::GenerateItemsCor() {
    running_ = true;
    while (remaining_ > 0) {
        co_await WaitForSeconds(SpawnInterval);
        if (!GenObject("Item")) {
            // The pool has nothing to give: the rest stays owed for the next refill.
            remaining_ = 0;
            break;
        }
        --remaining_;
        --destroyCounter;
    }
    running_ = false;
}

GameObject* GeneratorItems::GenObject(const std::string& tag) {
    GameObject* obj = ObjectPooler::Instance
                          ? ObjectPooler::Instance->GetPooledObject(tag, true, false)
                          : nullptr;
    if (!obj) {
        Debug::LogError("Make sure you have added " + tag + " to the pool OR marked it for editor");
        return nullptr;
    }
    Vector3 anchor = transform().position();
    float x = anchor.x + SpawnSpread * Random::insideUnitCircle().x;
    if (x < x_limit[0])
        x = x_limit[0];
    else if (x > x_limit[1])
        x = x_limit[1];
    Vector2 at{x, anchor.y};
    if (auto* poolable = obj->GetComponent<IPoolableComponent>())
        poolable->SetupFromPool(at);
    else
        obj->transform().SetPosition({at.x, at.y, 0.0f});
    if (auto* body = obj->GetComponent<Rigidbody2D>())
        body->AddForce({0.0f, -SpawnImpulse}, ForceMode2D::Impulse);
    return obj;
}
