/*
 * Keeps the 2D settings in one process-wide object and answers overlap and cast queries against
 * the Box2D world. A query first brings the colliders up to date, then collects candidate fixtures
 * by bounding box or by ray, drops the unwanted ones, tests exact shapes, and finally sorts the
 * hits and keeps one per collider. The stages pass data through shared static scratch lists rather
 * than arguments, so each list must be cleared before it is filled and one query must end before
 * the next begins. Gravity and layer matrix changes are stored and also pushed to a PhysicsSystem
 * if one exists; the other setters just store their value.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

namespace {

// Lives apart from PhysicsSystem, so settings can be read and changed while no system exists.
struct Settings {
    Vector2 gravity{0.0f, -9.81f};
    SimulationMode2D mode = SimulationMode2D::Update;
    float maxStepTime = 0.1f;
    int velocityIterations = 8;
    int positionIterations = 3;
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;
    bool autoSyncTransforms = false;
    // Row i holds the layers that layer i collides with, one bit each. The matrix is kept
    // symmetric: bit b of row a equals bit a of row b.
    std::array<std::uint32_t, 32> masks;
    // All bits set means that every pair of layers collides until told otherwise.
    Settings() { masks.fill(0xFFFFFFFFu); }
};

// Built on the first call, so it is ready even when another static's initialiser asks for a
// setting.
Settings& S() {
    static Settings settings;
    return settings;
}

// Guards both the index into the 32 masks and the shifts by a layer number, which are undefined
// for a 32-bit value outside 0 to 31.
bool ValidLayer(int layer) {
    return layer >= 0 && layer < 32;
}

/// Long enough for any board; keeps Box2D's ray maths finite.
constexpr float kMaxCastDistance = 1e5f;

// The sort keys are stored with the collider so that sorting need not work them out again. The
// squared distance gives the same order as the distance, without a square root.
struct OverlapHit {
    Collider2D* collider;
    float distanceSq;
    std::uint64_t order;
};

// Candidates of the current query. The next Gather overwrites them, so a loop over this list must
// not start another query.
std::vector<b2Fixture*>& FixtureScratch() {
    static std::vector<b2Fixture*> v;
    return v;
}
std::vector<OverlapHit>& OverlapScratch() {
    static std::vector<OverlapHit> v;
    return v;
}
// Has two uses: the set of colliders already seen in FinishHits, and the result list of the
// single-result overlap queries. They do not clash, because overlaps finish through
// FinishOverlaps, which does not touch it.
std::vector<Collider2D*>& ColliderScratch() {
    static std::vector<Collider2D*> v;
    return v;
}
std::vector<RaycastHit2D>& HitScratch() {
    static std::vector<RaycastHit2D> v;
    return v;
}

// Appends to the given list without clearing it. Box2D reports a fixture once per proxy, so a
// chain shape with several children in the box can appear several times; the Finish functions
// remove such repeats.
class CollectFixtures : public b2QueryCallback {
  public:
    explicit CollectFixtures(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
        out_.push_back(f);
        // True keeps the query going; false would end it at the first fixture.
        return true;
    }

  private:
    std::vector<b2Fixture*>& out_;
};

/// A query reports each of the world's proxies once at most: with room for half as many again,
/// the scratch lists grow with the world as a level fills, not in the frame of a wide query.
void KeepRoom(const PhysicsSystem& s) {
    // The clamp keeps a negative count from turning into a huge unsigned size.
    const auto proxies = static_cast<std::size_t>(std::max(0, s.world().GetProxyCount()));
    // The four lists are reserved together, so this one's capacity is checked for all. With 100
    // proxies and less room than that, each gets room for 150, and nothing more is reserved here
    // until the world passes 150.
    if (FixtureScratch().capacity() >= proxies) return;
    const std::size_t room = proxies + proxies / 2;
    FixtureScratch().reserve(room);
    OverlapScratch().reserve(room);
    ColliderScratch().reserve(room);
    HitScratch().reserve(room);
}

// The start of every query. With autoSyncTransforms on it syncs moved transforms, otherwise just
// the colliders. KeepRoom comes last because syncing may add proxies, and its count should include
// them.
PhysicsSystem& Ready() {
    PhysicsSystem& s = PhysicsSystem::Ensure();
    if (S().autoSyncTransforms) {
        s.SyncTransforms();
    } else {
        s.SyncColliders();
    }
    KeepRoom(s);
    return s;
}

/// The collider of a fixture when the query may report it.
Collider2D* Accept(const PhysicsSystem& s, b2Fixture* f, std::uint32_t mask) {
    // Sensors are dropped before the collider lookup when triggers are not wanted.
    if (f->IsSensor() && !S().queriesHitTriggers) return nullptr;
    // The fixture carries an id rather than a pointer, so a collider that can no longer be found
    // gives null here and is skipped.
    Collider2D* c = s.FindCollider(static_cast<std::uint64_t>(f->GetUserData().pointer));
    if (!c) return nullptr;
    const int layer = c->gameObject()->layer();
    // With the mask ~(1u << 2), layer 2 shifts a 0 into the lowest bit and is refused, while layer
    // 3 shifts in a 1 and passes. The range check must come first, as it protects the shift.
    if (!ValidLayer(layer) || ((mask >> layer) & 1u) == 0) return nullptr;
    return c;
}

// Compares bounding boxes alone, so the fixtures found are candidates: callers still have to run
// Accept and an exact shape test on each.
void Gather(PhysicsSystem& s, const b2AABB& box) {
    auto& fixtures = FixtureScratch();
    fixtures.clear();
    CollectFixtures cb(fixtures);
    s.world().QueryAABB(&cb, box);
}

// A point has no extent, so a small square stands in for it in the box query; the exact test that
// follows uses the point itself.
b2AABB AroundPoint(Vector2 p, float half) {
    b2AABB box;
    box.lowerBound = b2Vec2(p.x - half, p.y - half);
    box.upperBound = b2Vec2(p.x + half, p.y + half);
    return box;
}

// Turns OverlapScratch into the final list. Entries of one collider share distance and creation
// order, so sorting puts them side by side and comparing with the last result is enough to drop
// repeats.
int FinishOverlaps(std::vector<Collider2D*>& results) {
    auto& hits = OverlapScratch();
    std::sort(hits.begin(), hits.end(), [](const OverlapHit& a, const OverlapHit& b) {
        if (a.distanceSq != b.distanceSq) return a.distanceSq < b.distanceSq;
        return a.order < b.order;
    });
    results.clear();
    for (const OverlapHit& h : hits)
        if (results.empty() || results.back() != h.collider) results.push_back(h.collider);
    return static_cast<int>(results.size());
}

void AddOverlap(Collider2D* c, Vector2 from) {
    OverlapScratch().push_back(
        OverlapHit{c, (c->worldCenter() - from).sqrMagnitude(), c->creationOrder()});
}

// Shared by the circle, box and capsule overlaps. The shape is described around its own origin and
// placed by xf; center serves just to measure distances for the ordering.
int OverlapShape(const b2Shape& shape, const b2Transform& xf, Vector2 center,
                 std::vector<Collider2D*>& results, std::uint32_t mask) {
    PhysicsSystem& s = Ready();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    Gather(s, box);
    OverlapScratch().clear();
    for (b2Fixture* f : FixtureScratch()) {
        Collider2D* c = Accept(s, f, mask);
        if (!c) continue;
        const b2Shape* other = f->GetShape();
        // A chain shape has one child per segment, so each child is tested by itself. One
        // overlapping child is enough, hence the break.
        for (int i = 0; i < other->GetChildCount(); ++i) {
            if (b2TestOverlap(&shape, 0, other, i, xf, f->GetBody()->GetTransform())) {
                AddOverlap(c, center);
                break;
            }
        }
    }
    return FinishOverlaps(results);
}

// Turns HitScratch into the final list. The results vector must not be HitScratch itself, since it
// is cleared before the hits are read.
int FinishHits(std::vector<RaycastHit2D>& results) {
    auto& hits = HitScratch();
    // Nearest first, so the first entry met for a collider below is its nearest. Unlike in
    // FinishOverlaps, hits of one collider can lie at different distances with others between
    // them, so repeats need a search through all those seen.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->creationOrder() < b.collider->creationOrder();
    });
    results.clear();
    // A collider made of several fixtures is reported once, at its nearest hit.
    auto& seen = ColliderScratch();
    seen.clear();
    for (const RaycastHit2D& h : hits) {
        if (std::find(seen.begin(), seen.end(), h.collider) != seen.end()) continue;
        seen.push_back(h.collider);
        results.push_back(h);
    }
    return static_cast<int>(results.size());
}

float CastLength(float distance) {
    // Written as a negated test so that NaN also gives 0, along with zero and negative distances.
    // Infinity, the public default, becomes kMaxCastDistance below.
    if (!(distance > 0)) return 0;
    return std::min(distance, kMaxCastDistance);
}

/// Colliders containing the cast's start, reported at distance 0.
void StartInside(PhysicsSystem& s, Vector2 origin, Vector2 dir, std::uint32_t mask) {
    // Needed because Box2D's ray cast gives no hit for a circle or polygon that the ray starts in;
    // without this step such colliders would be missing from ray results.
    if (!S().queriesStartInColliders) return;
    Gather(s, AroundPoint(origin, 1e-4f));
    for (b2Fixture* f : FixtureScratch()) {
        Collider2D* c = Accept(s, f, mask);
        // Chain and edge shapes have no inside in Box2D: TestPoint is false for them, so they are
        // not reported here.
        if (!c || !f->TestPoint(ToB2(origin))) continue;
        RaycastHit2D h;
        h.collider = c;
        h.point = h.centroid = origin;
        // There is no surface hit to take a normal from, so it points back against the cast.
        h.normal = -dir;
        h.distance = 0;
        h.fraction = 0;
        HitScratch().push_back(h);
    }
}

// Adds the ray's hits to HitScratch. Box2D reports them in no particular order, so FinishHits has
// to sort them even when one hit is wanted.
class RayCollector : public b2RayCastCallback {
  public:
    RayCollector(const PhysicsSystem& s, std::uint32_t mask, float length, bool closestOnly)
        : s_(s), mask_(mask), length_(length), closestOnly_(closestOnly) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* c = Accept(s_, f, mask_);
        // -1 tells Box2D to ignore this fixture and go on as if it were not there. Returning 0
        // would end the cast, and a fraction would let a refused fixture shorten the ray.
        if (!c) return -1.0f;
        RaycastHit2D h;
        h.collider = c;
        h.point = h.centroid = FromB2(point);
        h.normal = FromB2(normal);
        h.fraction = fraction;
        // Box2D gives the hit as a part of the ray: fraction 0.25 of a ray of length 8 is distance
        // 2.
        h.distance = fraction * length_;
        HitScratch().push_back(h);
        // Returning the fraction clips the ray at this hit, so farther fixtures are passed over; 1
        // keeps the full length so that all hits are collected. Several hits can still arrive when
        // a nearer one follows a farther one.
        return closestOnly_ ? fraction : 1.0f;
    }

  private:
    const PhysicsSystem& s_;
    std::uint32_t mask_;
    float length_;
    bool closestOnly_;
};

// The direction's length does not matter, as it is normalized here. With closestOnly the results
// can still hold several hits, but the first is the nearest.
int CastRay(Vector2 origin, Vector2 direction, float distance, std::uint32_t mask,
            std::vector<RaycastHit2D>& results, bool closestOnly) {
    PhysicsSystem& s = Ready();
    HitScratch().clear();
    const Vector2 dir = direction.normalized();
    const float length = CastLength(distance);
    StartInside(s, origin, dir, mask);
    // Box2D needs a ray of non-zero length. Without one, the query still answers with the
    // colliders that contain the origin.
    if (length > 0 && dir.sqrMagnitude() > 0) {
        RayCollector cb(s, mask, length, closestOnly);
        s.world().RayCast(&cb, ToB2(origin), ToB2(origin + dir * length));
    }
    return FinishHits(results);
}

// Sweeps the shape without turning it. Unlike CastRay it handles start overlaps itself, child by
// child, since the shape can touch a collider that does not contain the origin.
int CastShape(const b2Shape& shape, Vector2 origin, float angle, Vector2 direction, float distance,
              std::uint32_t mask, std::vector<RaycastHit2D>& results,
              Physics2D::ColliderFilter filter = nullptr, void* context = nullptr) {
    PhysicsSystem& s = Ready();
    HitScratch().clear();
    const Vector2 dir = direction.normalized();
    // Without a direction there is no sweep, and the cast is left with the start overlaps.
    const float length = dir.sqrMagnitude() > 0 ? CastLength(distance) : 0.0f;
    const b2Vec2 translation = ToB2(dir * length);
    const b2Transform start(ToB2(origin), b2Rot(angle * Mathf::Deg2Rad));
    const b2Transform end(start.p + translation, start.q);
    b2AABB box, boxEnd;
    shape.ComputeAABB(&box, start, 0);
    shape.ComputeAABB(&boxEnd, end, 0);
    // The box around the start and end positions covers the whole sweep, because the shape moves
    // in a straight line with a fixed rotation.
    box.Combine(boxEnd);
    Gather(s, box);
    for (b2Fixture* f : FixtureScratch()) {
        Collider2D* c = Accept(s, f, mask);
        // The filter runs after Accept, so it sees colliders that passed the layer and trigger
        // checks. It is called while FixtureScratch is being walked and must not run a query
        // itself. It may see a collider more than once when several of its fixtures are
        // candidates.
        if (!c || (filter && !filter(c, context))) continue;
        const b2Shape* other = f->GetShape();
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int i = 0; i < other->GetChildCount(); ++i) {
            RaycastHit2D h;
            h.collider = c;
            if (b2TestOverlap(&shape, 0, other, i, start, xf)) {
                // Skips this child alone; another child of the same fixture may still be hit
                // farther along.
                if (!S().queriesStartInColliders) continue;
                h.point = h.centroid = origin;
                h.normal = -dir;
            } else {
                if (length <= 0) continue;
                b2ShapeCastInput in;
                // A is the fixture, which stays put, and B is the swept shape, moved by
                // translationB from its start transform.
                in.proxyA.Set(other, i);
                in.proxyB.Set(&shape, 0);
                in.transformA = xf;
                in.transformB = start;
                in.translationB = translation;
                b2ShapeCastOutput out;
                if (!b2ShapeCast(&out, &in)) continue;
                h.point = FromB2(out.point);
                h.normal = FromB2(out.normal);
                h.fraction = out.lambda;
                // Lambda is the part of the sweep done at contact: 0.5 of a sweep of length 10
                // gives distance 5, and the centroid is the shape's origin 5 units along the
                // direction.
                h.distance = out.lambda * length;
                h.centroid = origin + dir * h.distance;
            }
            HitScratch().push_back(h);
        }
    }
    return FinishHits(results);
}

// SetAsBox takes half sizes. The lower bound keeps a zero width or height from giving a polygon
// without area, and negative sizes count as positive: (-2, 0) gives half sizes 1 and
// b2_linearSlop.
b2PolygonShape Box(Vector2 size) {
    b2PolygonShape box;
    box.SetAsBox(std::max(std::fabs(size.x) * 0.5f, b2_linearSlop),
                 std::max(std::fabs(size.y) * 0.5f, b2_linearSlop));
    return box;
}

// A negative radius becomes 0, which makes the query shape a point.
b2CircleShape Circle(float radius) {
    b2CircleShape circle;
    circle.m_radius = std::max(radius, 0.0f);
    return circle;
}

// An empty list gives a value-initialised T: a null collider pointer, or a default RaycastHit2D.
template <class T>
T FirstOf(std::vector<T>& scratch) {
    return scratch.empty() ? T{} : scratch.front();
}

}  // namespace

// Settings.

Vector2 Physics2D::gravity() {
    return S().gravity;
}
void Physics2D::SetGravity(Vector2 gravity) {
    S().gravity = gravity;
    // Instance rather than Ensure: setting gravity does not create a system, it just updates one
    // that is there.
    if (PhysicsSystem* s = PhysicsSystem::Instance()) s->SetGravity(gravity.x, gravity.y);
}
SimulationMode2D Physics2D::simulationMode() {
    return S().mode;
}
void Physics2D::SetSimulationMode(SimulationMode2D mode) {
    S().mode = mode;
}
bool Physics2D::Simulate(float dt) {
    // Checked before Ensure, so a refused call leaves the system untouched.
    if (S().mode != SimulationMode2D::Script) {
        Debug::LogWarning("Physics2D.Simulate: only steps in the Script simulation mode");
        return false;
    }
    return PhysicsSystem::Ensure().Step(dt);
}
float Physics2D::maxStepTime() {
    return S().maxStepTime;
}
void Physics2D::SetMaxStepTime(float seconds) {
    // The lower bound keeps zero and negative lengths out.
    S().maxStepTime = std::max(seconds, 1e-4f);
}
int Physics2D::velocityIterations() {
    return S().velocityIterations;
}
void Physics2D::SetVelocityIterations(int n) {
    S().velocityIterations = std::max(n, 1);
}
int Physics2D::positionIterations() {
    return S().positionIterations;
}
void Physics2D::SetPositionIterations(int n) {
    S().positionIterations = std::max(n, 1);
}
bool Physics2D::queriesHitTriggers() {
    return S().queriesHitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool hit) {
    S().queriesHitTriggers = hit;
}
bool Physics2D::queriesStartInColliders() {
    return S().queriesStartInColliders;
}
void Physics2D::SetQueriesStartInColliders(bool start) {
    S().queriesStartInColliders = start;
}
bool Physics2D::autoSyncTransforms() {
    return S().autoSyncTransforms;
}
void Physics2D::SetAutoSyncTransforms(bool automatic) {
    S().autoSyncTransforms = automatic;
}
void Physics2D::SyncTransforms() {
    PhysicsSystem::Ensure().SyncTransforms();
}
void Physics2D::PrepareQueries() {
    // Called for its side effects; the returned system is not needed.
    Ready();
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!ValidLayer(a) || !ValidLayer(b)) {
        Debug::LogError("Physics2D.IgnoreLayerCollision: layers are 0 to 31");
        return;
    }
    auto& m = S().masks;
    if (ignore) {
        // Both rows change together to keep the matrix symmetric. Ignoring 3 and 5 clears bit 5 of
        // row 3 and bit 3 of row 5; when a equals b, the same bit is simply cleared twice.
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    } else {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    }
    // Has the running system filter again, so that the change is not limited to pairs that meet
    // later.
    if (PhysicsSystem* s = PhysicsSystem::Instance()) s->RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    // An invalid layer counts as not ignoring, without an error message.
    if (!ValidLayer(a) || !ValidLayer(b)) return false;
    return ((S().masks[a] >> b) & 1u) == 0;
}

std::uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    return ValidLayer(layer) ? S().masks[layer] : 0u;
}

void Physics2D::SetLayerCollisionMask(int layer, std::uint32_t mask) {
    if (!ValidLayer(layer)) return;
    // Goes pair by pair through IgnoreLayerCollision so that the other layers' rows follow. Mask 1
    // for layer 4 leaves it colliding with layer 0 alone and clears bit 4 in every row but row 0.
    for (int other = 0; other < 32; ++other)
        IgnoreLayerCollision(layer, other, ((mask >> other) & 1u) == 0);
}

bool Physics2D::IsTouching(const Collider2D* a, const Collider2D* b) {
    PhysicsSystem* s = PhysicsSystem::Instance();
    // Without a system nothing can touch, so the answer is false and none is created.
    return s && s->IsTouching(a, b);
}

void Physics2D::ResetForTests() {
    // The defaults must be back before the calls below, which hand the restored gravity to the
    // system and refilter with the restored masks.
    S() = Settings{};
    if (PhysicsSystem* s = PhysicsSystem::Instance()) {
        s->SetGravity(S().gravity.x, S().gravity.y);
        s->RefilterAll();
        s->ClearContacts();
    }
}

// Overlaps.

int Physics2D::OverlapPointAll(Vector2 point, std::vector<Collider2D*>& results,
                               std::uint32_t layerMask) {
    PhysicsSystem& s = Ready();
    Gather(s, AroundPoint(point, 1e-4f));
    OverlapScratch().clear();
    for (b2Fixture* f : FixtureScratch()) {
        Collider2D* c = Accept(s, f, layerMask);
        // The exact test: a fixture whose bounding box holds the point may still have a shape that
        // does not.
        if (c && f->TestPoint(ToB2(point))) AddOverlap(c, point);
    }
    return FinishOverlaps(results);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, std::uint32_t layerMask) {
    std::vector<Collider2D*> out;
    OverlapPointAll(point, out, layerMask);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, std::uint32_t layerMask) {
    // Uses the scratch list as the result list, so its capacity is kept and no vector is made per
    // call.
    OverlapPointAll(point, ColliderScratch(), layerMask);
    return FirstOf(ColliderScratch());
}

int Physics2D::OverlapCircleAll(Vector2 point, float radius, std::vector<Collider2D*>& results,
                                std::uint32_t layerMask) {
    const b2CircleShape circle = Circle(radius);
    return OverlapShape(circle, b2Transform(ToB2(point), b2Rot(0)), point, results, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius,
                                                     std::uint32_t layerMask) {
    std::vector<Collider2D*> out;
    OverlapCircleAll(point, radius, out, layerMask);
    return out;
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, std::uint32_t layerMask) {
    OverlapCircleAll(point, radius, ColliderScratch(), layerMask);
    return FirstOf(ColliderScratch());
}

int Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                             std::vector<Collider2D*>& results, std::uint32_t layerMask) {
    const b2PolygonShape box = Box(size);
    return OverlapShape(box, b2Transform(ToB2(point), b2Rot(angle * Mathf::Deg2Rad)), point,
                        results, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  std::uint32_t layerMask) {
    std::vector<Collider2D*> out;
    OverlapBoxAll(point, size, angle, out, layerMask);
    return out;
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle,
                                  std::uint32_t layerMask) {
    OverlapBoxAll(point, size, angle, ColliderScratch(), layerMask);
    return FirstOf(ColliderScratch());
}

int Physics2D::OverlapCapsuleAll(Vector2 point, Vector2 size, bool vertical, float angle,
                                 std::vector<Collider2D*>& results, std::uint32_t layerMask) {
    // A segment swept by a circle: a flat box between the two round ends, with a skin radius.
    const float across = vertical ? std::fabs(size.x) : std::fabs(size.y);
    const float along = vertical ? std::fabs(size.y) : std::fabs(size.x);
    // The skin radius gives the round ends and half the width. A vertical capsule of size (1, 3)
    // has r = 0.5 and half = 1: a core 2 long plus 0.5 at each end makes 3.
    const float r = std::max(across * 0.5f, b2_linearSlop);
    // When the length does not exceed the width, the core shrinks to the lower bound and the shape
    // is close to a circle of that width.
    const float half = std::max((along - across) * 0.5f, b2_linearSlop);
    b2PolygonShape capsule;
    if (vertical)
        capsule.SetAsBox(b2_linearSlop, half);
    else
        capsule.SetAsBox(half, b2_linearSlop);
    // Box2D's overlap test and bounding box both take this radius into account, which is what
    // rounds the thin core into a capsule.
    capsule.m_radius = r;
    return OverlapShape(capsule, b2Transform(ToB2(point), b2Rot(angle * Mathf::Deg2Rad)), point,
                        results, layerMask);
}

// Casts.

int Physics2D::RaycastAll(Vector2 origin, Vector2 direction, std::vector<RaycastHit2D>& results,
                          float distance, std::uint32_t layerMask) {
    return CastRay(origin, direction, distance, layerMask, results, false);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                std::uint32_t layerMask) {
    std::vector<RaycastHit2D> out;
    RaycastAll(origin, direction, out, distance, layerMask);
    return out;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance,
                                std::uint32_t layerMask) {
    // A list of its own, because FinishHits uses both HitScratch and ColliderScratch while writing
    // the results. Being static, it keeps its capacity between calls.
    static std::vector<RaycastHit2D> results;
    CastRay(origin, direction, distance, layerMask, results, true);
    return FirstOf(results);
}

int Physics2D::LinecastAll(Vector2 start, Vector2 end, std::vector<RaycastHit2D>& results,
                           std::uint32_t layerMask) {
    const Vector2 d = end - start;
    // CastRay normalizes d, so the length is passed separately. Equal end points give length 0,
    // which leaves the colliders containing the start.
    return CastRay(start, d, d.magnitude(), layerMask, results, false);
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end,
                                                 std::uint32_t layerMask) {
    std::vector<RaycastHit2D> out;
    LinecastAll(start, end, out, layerMask);
    return out;
}

RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, std::uint32_t layerMask) {
    static std::vector<RaycastHit2D> results;
    const Vector2 d = end - start;
    CastRay(start, d, d.magnitude(), layerMask, results, true);
    return FirstOf(results);
}

int Physics2D::BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                          std::vector<RaycastHit2D>& results, float distance,
                          std::uint32_t layerMask) {
    // A null filter keeps every collider that passes the layer and trigger checks.
    return BoxCastAll(origin, size, angle, direction, results, distance, layerMask, nullptr,
                      nullptr);
}

int Physics2D::BoxCastAll(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                          std::vector<RaycastHit2D>& results, float distance,
                          std::uint32_t layerMask, ColliderFilter filter, void* context) {
    const b2PolygonShape box = Box(size);
    return CastShape(box, origin, angle, direction, distance, layerMask, results, filter, context);
}

std::vector<RaycastHit2D> Physics2D::BoxCastAll(Vector2 origin, Vector2 size, float angle,
                                                Vector2 direction, float distance,
                                                std::uint32_t layerMask) {
    std::vector<RaycastHit2D> out;
    BoxCastAll(origin, size, angle, direction, out, distance, layerMask);
    return out;
}

RaycastHit2D Physics2D::BoxCast(Vector2 origin, Vector2 size, float angle, Vector2 direction,
                                float distance, std::uint32_t layerMask) {
    static std::vector<RaycastHit2D> results;
    // Runs the full sweep and takes the first result; shape casts have no early clipping like that
    // of Raycast.
    BoxCastAll(origin, size, angle, direction, results, distance, layerMask);
    return FirstOf(results);
}

int Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                             std::vector<RaycastHit2D>& results, float distance,
                             std::uint32_t layerMask) {
    const b2CircleShape circle = Circle(radius);
    // A circle looks the same at every angle, so 0 will do.
    return CastShape(circle, origin, 0.0f, direction, distance, layerMask, results);
}

std::vector<RaycastHit2D> Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                   float distance, std::uint32_t layerMask) {
    std::vector<RaycastHit2D> out;
    CircleCastAll(origin, radius, direction, out, distance, layerMask);
    return out;
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   std::uint32_t layerMask) {
    static std::vector<RaycastHit2D> results;
    CircleCastAll(origin, radius, direction, results, distance, layerMask);
    return FirstOf(results);
}

}  // namespace engine
