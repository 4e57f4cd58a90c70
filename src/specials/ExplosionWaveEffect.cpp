/*
 * A start method chooses which items to push and how late, Push hands each one to its MoveWave,
 * and ActivateEffects then shows the wave's own effects at the blast point. From there Update
 * drives the effects by the clock until Hide switches the object off, which hides them through
 * OnDisable. shownFor_ ties these together: negative means idle, zero or more is how long the wave
 * has been showing. effects and looks_ are parallel lists once Awake has run, so neither may
 * change length without the other.
 */
#include "specials/ExplosionWaveEffect.h"

#include <algorithm>
#include <cmath>

#include "board/IHighlightableComponent.h"
#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "specials/BlastCapacity.h"
#include "specials/MoveWave.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(ExplosionWaveEffect)

namespace {
float NanToZero(float v) {
    return std::isnan(v) ? 0.0f : v;
}

bool Holds(const std::vector<Transform*>& list, const Transform* t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}
}  // namespace

void ExplosionWaveEffect::Serialize(Fields& f) {
    f("effectsPrefabs", effectsPrefabs)("effects", effects)("rows", rows)("force", force)(
        "duration", duration)("delayBetweenWaves", delayBetweenWaves)("attenuation", attenuation)(
        "effectGrowth", effectGrowth)("sparkCount", sparkCount);
}

void ExplosionWaveEffect::Awake() {
    for (const std::string& path : effectsPrefabs) {
        GameObject* e = SceneManager::Instantiate(path, gameObject());
        e->transform().SetLocalPosition({0, 0, 0});
        e->transform().SetLocalRotation(0);
        e->SetActive(false);
        effects.emplace_back(e);
    }
    // The listed children stay on until the wave is switched off (the pool does so as soon as it
    // has made it), so that they wake with it rather than at the first blast in play.
    looks_.clear();
    for (auto& e : effects) {
        Look look;
        // A missing effect or one without a sprite still gets an entry, so that looks_[i] belongs
        // to effects[i]. Scale and alpha are read before a wave runs because Update overwrites
        // both.
        if (e) {
            look.scale = e->transform().localScale();
            if (auto* r = e->GetComponent<SpriteRenderer>()) look.alpha = r->color().a;
        }
        looks_.push_back(look);
    }
    ReserveLists(BlastCapacity::Entries());
}

void ExplosionWaveEffect::ReserveLists(std::size_t n) {
    secondRow.resize(static_cast<size_t>(std::max(rows, 0)));
    for (auto& ring : secondRow)
        ring.reserve(n);
    items_.reserve(n);
    scratch_.reserve(n);
}

// Marks the wave idle. A wave started after this but before Start sets shownFor_ to 0, and Start
// then leaves its effects on.
void ExplosionWaveEffect::OnEnable() {
    shownFor_ = -1.0f;
}

void ExplosionWaveEffect::Start() {
    // A wave used where it was made, not from the pool: its effects show only with a wave.
    if (shownFor_ < 0.0f) HideEffects();
}

// The effects' own switches go off too; otherwise they would show again as soon as the object is
// next switched on.
void ExplosionWaveEffect::OnDisable() {
    HideEffects();
}

void ExplosionWaveEffect::HideEffects() {
    for (auto& e : effects)
        if (e) e->SetActive(false);
}

void ExplosionWaveEffect::Push(Transform& t, Vector3 target, int row) {
    MoveWave* wave = MoveWave::Of(t.gameObject());
    if (!wave) return;
    // Both points go into the item's own space, where its position is the origin, so `to` is the
    // offset of the push. A NaN coordinate becomes 0; an infinite one passes through.
    Vector3 from = t.InverseTransformPoint(t.position());
    Vector3 to = t.InverseTransformPoint(target);
    wave->StartMove({NanToZero(from.x), NanToZero(from.y)}, {NanToZero(to.x), NanToZero(to.y)}, row,
                    delayBetweenWaves, duration);
}

void ExplosionWaveEffect::StartExplosionStriped(
    const std::vector<IHighlightableComponent*>& items,
    const std::vector<IHighlightableComponent*>& animated, Vector3 pos, int itemType) {
    // Nothing was blasted: the wave goes straight back to the pool instead of staying on.
    if (items.empty()) {
        Hide();
        return;
    }
    for (IHighlightableComponent* h : animated) {
        if (!h || !h->gameObject()->activeInHierarchy()) continue;
        Transform& t = h->transform();
        const Vector3 p = t.position();
        // The nearest point of the blast line: vertical through pos for type 1, horizontal for the
        // other types.
        const Vector3 ref = itemType == 1 ? Vector3{pos.x, p.y, 0} : Vector3{p.x, pos.y, 0};
        const float d1 = Vector2::Distance(ref, p);
        // An item right on the line has no side to be pushed to.
        if (d1 < 1e-4f) continue;
        Vector3 target = p + (p - ref) * (force / d1);
        float d2 = 0.0f;
        // From type 2 on the vertical line counts as well, and the nearer line wins. With pos (0,
        // 0), p (2, 3) and force 0.2, d1 is 3 and d2 is 2, so the target is (2.2, 3) and the row
        // is floor(2 × 0.5) = 1.
        if (itemType >= 2) {
            const Vector3 column{pos.x, p.y, 0};
            d2 = Vector2::Distance(column, p);
            if (d2 < d1 && d2 >= 1e-4f) target = p + (p - column) * (force / d2);
        }
        Push(t, target, static_cast<int>(std::floor(std::min(d1, d2) * 0.5f)));
    }
    ActivateEffects(pos);
}

void ExplosionWaveEffect::StartExplosionRound(const std::vector<IHighlightableComponent*>& items,
                                              Vector3 pos) {
    if (items.empty()) {
        Hide();
        return;
    }
    // Nulls are left out because the blasted test below dereferences each entry.
    items_.clear();
    for (IHighlightableComponent* h : items)
        if (h) items_.push_back(h);
    secondRow.resize(static_cast<size_t>(std::max(rows, 0)));
    for (int k = 0; k < rows; ++k) {
        auto& ring = secondRow[static_cast<size_t>(k)];
        // With two rows the circles have radius 2 and 3. The wider one covers the narrower, so
        // what the first ring holds is removed from the second and no item is pushed twice.
        GetRow(pos, static_cast<float>(k + 2), ring);
        // A ball already gone has no place in a ring.
        auto blasted = [this](Transform* t) {
            return std::any_of(items_.begin(), items_.end(),
                               [t](IHighlightableComponent* h) { return &h->transform() == t; });
        };
        const std::vector<Transform*>* previous =
            k > 0 ? &secondRow[static_cast<size_t>(k - 1)] : nullptr;
        ring.erase(std::remove_if(ring.begin(), ring.end(),
                                  [&](Transform* t) {
                                      return blasted(t) || (previous && Holds(*previous, t));
                                  }),
                   ring.end());
    }
    for (int k = 0; k < rows; ++k)
        for (Transform* t : secondRow[static_cast<size_t>(k)]) {
            const Vector3 p = t->position();
            // p - pos is not normalised, so farther items of a ring move farther. With force 0.2
            // and attenuation 0.1, an item 1.5 away in the first ring is sent 1.5 × 2 = 3
            // outwards, and one 2.5 away in the second 2.5 × 1 = 2.5. attenuation is a divisor and
            // must not be 0.
            const Vector3 target =
                p + (p - pos) * (force / (attenuation * static_cast<float>(k + 1)));
            Push(*t, {target.x, target.y, 0}, k);
        }
    ActivateEffects(pos);
}

void ExplosionWaveEffect::GetRow(Vector3 pos, float radius, std::vector<Transform*>& out) {
    out.clear();
    Physics2D::OverlapCircleAll(pos, radius, scratch_, LayerMask::GetMask("Item"));
    for (Collider2D* c : scratch_) {
        if (!c) continue;
        Transform* t = &c->gameObject()->transform();
        // An object with several colliders in the circle is listed once.
        if (!Holds(out, t)) out.push_back(t);
    }
}

void ExplosionWaveEffect::ActivateEffects(Vector3 pos) {
    // Starting again while a wave is showing restarts its clock and puts off the switch-off.
    shownFor_ = 0.0f;
    hideAt_ = Time::time + 2.0 * static_cast<double>(duration);
    shownFrame_ = Time::frameCount;
    for (size_t i = 0; i < effects.size(); ++i) {
        GameObject* e = effects[i].get();
        if (!e) continue;
        e->transform().SetPosition({pos.x, pos.y, e->transform().position().z});
        e->transform().SetLocalScale(looks_[i].scale);
        e->SetActive(true);
        if (auto* burst = e->GetComponent<ParticleBurst>()) burst->Emit(sparkCount);
    }
}

void ExplosionWaveEffect::Update() {
    if (shownFor_ < 0.0f) return;
    // Back to the pool 2 × duration after the wave started, in a later frame at the earliest.
    if (Time::frameCount > shownFrame_ && Time::time >= hideAt_) {
        Hide();
        return;
    }
    shownFor_ += Time::deltaTime;
    // The ring spreads and fades over the first part of the push.
    const float t = Mathf::Clamp01(shownFor_ / (0.6f * duration));
    // Growth is fast at first and then slows. With duration 1 and effectGrowth 4, 0.3 seconds give
    // t = 0.5, a scale factor of 1 + 3 × 0.75 = 3.25 and half the alpha.
    const float grow = 1.0f + (effectGrowth - 1.0f) * (1.0f - (1.0f - t) * (1.0f - t));
    for (size_t i = 0; i < effects.size(); ++i) {
        GameObject* e = effects[i].get();
        if (!e || !e->activeSelf()) continue;
        auto* r = e->GetComponent<SpriteRenderer>();
        if (!r) continue;
        e->transform().SetLocalScale(looks_[i].scale * grow);
        r->SetColor(r->color().WithAlpha(looks_[i].alpha * (1.0f - t)));
    }
}

void ExplosionWaveEffect::Hide() {
    shownFor_ = -1.0f;
    gameObject()->SetActive(false);
}
