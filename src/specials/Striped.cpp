/*
 * A hit becomes a list of balls found on one, two or four capsule-shaped lines, and that list goes
 * to a separate carrier that does the destroying. The kind, given by SetType or drawn in Awake or
 * OnGetFromPool, decides the arrows shown, the lines searched and the lights. HitRoutine works in
 * three steps with a wait between them: collect and light up, measure and wake the neighbours,
 * hand over. The queries share queryScratch_, so one result has to be used up before the next
 * query runs.
 */
#include "specials/Striped.h"

#include <algorithm>

#include "board/AnimationItem.h"
#include "board/Camera2DFollow.h"
#include "board/IColorableComponent.h"
#include "board/IDestroyableComponent.h"
#include "board/IHighlightableComponent.h"
#include "board/ItemPhysicsManger.h"
#include "board/OrderKeeper.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "shared/ObjectPooler.h"
#include "specials/BlastCapacity.h"
#include "specials/SpecialFired.h"
#include "specials/StripedEffect.h"
#include "specials/StripesWrappEffect.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(Striped)

namespace {
const std::string& LineEffectTag() {
    static const std::string tag = Striped::kLineEffectTag;
    return tag;
}

template <class T>
void AppendUnique(std::vector<T*>& out, size_t from, T* x) {
    // The search begins at `from`, so a ball is dropped only if this line already has it; on a
    // cross, the ball at the centre enters with the row and again with the column. Null can enter
    // too, once per line, so readers of the list must check for it.
    if (std::find(out.begin() + static_cast<std::ptrdiff_t>(from), out.end(), x) == out.end())
        out.push_back(x);
}
}  // namespace

Striped::Striped() = default;
Striped::~Striped() = default;

void Striped::Serialize(Fields& f) {
    f("Arrows", Arrows)("itemType", itemType)("wrap", wrap);
}

void Striped::Awake() {
    EnsureKeeper();
    // A SetType made before Awake has set typeSet, and its kind is kept.
    if (!typeSet) {
        itemType = Random::Range(0, 2);
        ShowArrows();
    }
    ReserveLists(BlastCapacity::Entries());
    if (wrap)
        if (auto* look = wrap->GetComponent<StripesWrappEffect>()) look->MakeRing();
}

void Striped::ReserveLists(std::size_t n) {
    lineScratch_.reserve(n);
    animatedScratch_.reserve(n);
    targets_.reserve(n);
    queryScratch_.reserve(n);
}

void Striped::OnEnable() {
    // Colourless: the ball joins a chain of any colour.
    if (auto* c = GetComponent<IColorableComponent>()) c->color = -1;
}

void Striped::OnGetFromPool(Vector2 /*pos*/) {
    // This draw ignores typeSet, so a caller that wants a certain kind calls SetType after taking
    // the ball from the pool.
    itemType = Random::Range(0, 2);
    ShowArrows();
    destroyed = false;
    if (auto* c = GetComponent<CircleCollider2D>()) c->SetEnabled(true);
}

void Striped::EnsureKeeper() {
    // The highlight part lists the sprites once it is awake; until then there is nothing to keep.
    if (layerKeeper && !layerKeeper->spriteRenderers.empty()) return;
    auto* h = GetComponent<IHighlightableComponent>();
    // A keeper built on an empty list is replaced at the next call, which is why both Awake and
    // SetType come through here.
    layerKeeper = std::make_unique<OrderKeeper>(
        gameObject(), h ? h->spriteRenderers : std::vector<SpriteRenderer*>{});
}

void Striped::SetType(StripeKind t) {
    EnsureKeeper();
    // The new ball bounces in above the board, then settles among the others.
    layerKeeper->SetLayer(SortingLayer::NameToID("Level2"));
    // A bare pointer (no heap for the callback): the bounce calls back only while its own
    // component, on this same object, is alive.
    auto back = [self = this] {
        if (self->layerKeeper) self->layerKeeper->SetLayer(SortingLayer::NameToID("Default"));
    };
    if (auto* anim = GetComponent<AnimationItem>())
        anim->BonusAppear(back);
    else
        back();
    typeSet = true;
    itemType = static_cast<int>(t);
    ShowArrows();
}

void Striped::ShowArrows() {
    // Row, column, then the diagonals: a cross shows both straight lines, a star all four.
    const size_t shown = itemType == kRow || itemType == kColumn ? 1 : itemType == kCross ? 2 : 4;
    for (size_t i = 0; i < Arrows.size(); ++i) {
        if (!Arrows[i]) continue;
        bool on = i < shown;
        // The column's arrow is the second entry; counting from the front would light the row's
        // arrow instead.
        if (itemType == kColumn) on = i == 1;
        Arrows[i]->SetActive(on);
    }
    if (wrap) wrap->SetActive(itemType != kRow && itemType != kColumn);
}

int Striped::LineAngles(int kind, float (&angles)[4]) {
    angles[0] = 0;
    angles[1] = 90;
    angles[2] = 45;
    angles[3] = -45;
    if (kind == kRow) return 1;
    if (kind == kColumn) {
        // A lone column needs its 90 in the first slot, since StrippedShow reads only as many
        // slots as are returned.
        angles[0] = 90;
        return 1;
    }
    return kind == kCross ? 2 : 4;
}

void Striped::AddLine(Vector2 pos, Vector2 size, bool vertical, float angle,
                      std::vector<IHighlightableComponent*>& out) {
    const size_t from = out.size();
    Physics2D::OverlapCapsuleAll(pos, size, vertical, angle, queryScratch_);
    for (Collider2D* c : queryScratch_)
        AppendUnique(out, from,
                     c ? c->gameObject()->GetComponent<IHighlightableComponent>() : nullptr);
}

void Striped::CollectDestroyItems(Vector2 pos, std::vector<IHighlightableComponent*>& out) {
    out.clear();
    const Vector2 row{kLineLength, kLineWidth}, column{kLineWidth, kLineLength},
        diagonal{kDiagonalWidth, kLineLength};
    // Row and column each skip only the other's kind, so a cross or star gets both. The diagonals
    // are upright capsules turned by 45 degrees either way.
    if (itemType != kColumn) AddLine(pos, row, false, 0.0f, out);
    if (itemType != kRow) AddLine(pos, column, true, 0.0f, out);
    if (itemType != kRow && itemType != kColumn && itemType != kCross) {
        AddLine(pos, diagonal, true, 45.0f, out);
        AddLine(pos, diagonal, true, -45.0f, out);
    }
}

std::vector<IHighlightableComponent*> Striped::GetDestroyItems(Vector3 pos) {
    Debug::Log("itemType " + std::to_string(itemType));
    std::vector<IHighlightableComponent*> out;
    CollectDestroyItems(pos, out);
    return out;
}

GameObject* Striped::GetEffect(Vector2 pos, float angle) {
    // Without a pool or a pooled effect the light is left out; StrippedShow ignores the result and
    // the blast goes on.
    if (!ObjectPooler::Instance) return nullptr;
    GameObject* e = ObjectPooler::Instance->GetPooledObject(LineEffectTag(), true, false);
    if (!e) return nullptr;
    e->transform().SetPosition({pos.x, pos.y, 0});
    e->transform().SetRotation(angle);
    return e;
}

void Striped::StrippedShow(Vector2 pos, int kind) {
    float angles[4];
    const int n = LineAngles(kind, angles);
    for (int i = 0; i < n; ++i)
        GetEffect(pos, angles[i]);
}

void Striped::PullItemsAbove(Vector2 min, Vector2 max) {
    const float up = Camera2DFollow::direction > 0 ? 1.0f : -1.0f;
    const Vector2 a{min.x - 2.0f, min.y};
    // With up = 1, min (-4, -4) and max (4, 4) give a = (-6, -4) and b = (6, 19), so the box has
    // centre (0, 7.5) and size (12, 23). With up = -1, b can lie below a, hence the absolute
    // values in the size.
    const Vector2 b{max.x + 2.0f, max.y + 15.0f * up};
    const Vector2 centre = (a + b) * 0.5f;
    const Vector2 size{std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    Physics2D::OverlapBoxAll(centre, size, 0.0f, queryScratch_, LayerMask::GetMask("Item"));
    for (Collider2D* c : queryScratch_)
        if (c)
            if (auto* physics = c->gameObject()->GetComponent<ItemPhysicsManger>())
                physics->SetSleep(false);
}

void Striped::Hit(Vector2 pos, std::function<void()> callback) {
    StartCoroutine(HitRoutine(pos, std::move(callback)));
}

Routine Striped::HitRoutine(Vector2 pos, std::function<void()> callback) {
    SpecialFired::OnFired.Invoke();
    CollectDestroyItems(pos, lineScratch_);
    targets_.clear();
    // Targets are kept as HitTarget because they are read again after a wait, when get() may give
    // null.
    for (IHighlightableComponent* h : lineScratch_)
        if (h) targets_.emplace_back(h->iDestroyableComponent);
    StrippedShow(pos, itemType);
    co_await EndOfFrame();

    // The wave shoves what lies beside the lines: the area of the lines, grown on every side.
    Vector2 first = pos, last = pos;
    bool any = false;
    for (const HitTarget& t : targets_) {
        IDestroyableComponent* d = t.get();
        if (!d) continue;
        const Vector2 p = d->transform().position();
        // The corners come from the balls with the smallest and largest x + y. For a row from (-3,
        // 0) to (3, 0) the margin of 4 gives min (-7, -4) and max (7, 4); with no ball left both
        // start from `pos`.
        if (!any || p.x + p.y < first.x + first.y) first = p;
        if (!any || p.x + p.y > last.x + last.y) last = p;
        any = true;
    }
    const Vector2 margin{kWaveMargin, kWaveMargin};
    const Vector2 min = first - margin, max = last + margin;
    animatedScratch_.clear();
    // A star leaves this list empty: its round wave takes no neighbours.
    if (itemType <= kCross) {
        Physics2D::OverlapBoxAll((min + max) * 0.5f, max - min, 0.0f, queryScratch_,
                                 LayerMask::GetMask("Item"));
        for (Collider2D* c : queryScratch_)
            if (c)
                if (auto* h = c->gameObject()->GetComponent<IHighlightableComponent>())
                    animatedScratch_.push_back(h);
    }
    // This overwrites queryScratch_, so the neighbours have to be in animatedScratch_ first.
    PullItemsAbove(min, max);
    co_await EndOfFrame();

    if (StripedEffect* carrier = StripedEffect::TakeCarrier())
        carrier->StartEffectCor(targets_, pos, itemType, animatedScratch_, nullptr);
    // Last, because the ball may be removed from here on; none of its members is touched
    // afterwards.
    if (callback) callback();
}
