/*
 * Simulates short-lived particles on the CPU and submits each live one as a quad. Emit fills slots
 * of a ring-shaped pool, Update ages and moves them and records their box, and Collect turns the
 * survivors into screen quads. A particle counts as live while its age is below its life;
 * aliveCount, Update and Collect share that test, so a zeroed slot is simply dead.
 */
#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/PointBounds.h"
#include "engine/Time.h"
#include "engine/render/Affine2D.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Sprite.h"

namespace engine {

PONDLET_REGISTER_COMPONENT(ParticleBurst)

namespace {
std::uint32_t gSeed = 1;
constexpr int kMaxParticles = 10000;
}  // namespace

// Effects draw from their own generator, so that showing more or fewer sparks never changes the
// game's seeded sequence.
float ParticleBurst::NextUnit() {
    // A zero state would stay zero through these shifts, so rng_ must never be 0.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The low 24 bits fit a float exactly, so the result runs from 0 to 1 with both ends possible.
    return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void ParticleBurst::Awake() {
    // Each burst that wakes takes the next seed and so gets its own sequence. The multiplier is
    // odd, so the product is 0 only once gSeed has wrapped round to 0.
    rng_ = 0x9E3779B9u * (gSeed++);
    if (rng_ == 0) rng_ = 1;
    pool_.assign(static_cast<size_t>(std::max(1, maxParticles)), Particle{});
}

void ParticleBurst::Emit(int count) {
    Emit(count, color);
}

void ParticleBurst::Emit(int count, Color burstColor) {
    if (pool_.empty()) pool_.assign(static_cast<size_t>(std::max(1, maxParticles)), Particle{});
    const Vector3 origin = transform().position();
    for (int i = 0; i < count; ++i) {
        Particle& p = pool_[next_];
        // With 64 slots and next_ at 0, a burst of 70 fills them all, then overwrites its own
        // first six.
        next_ = (next_ + 1) % pool_.size();
        const float angle = NextUnit() * 2 * Mathf::PI;
        const float speed = Mathf::LerpUnclamped(speedMin, speedMax, NextUnit());
        p.pos = {origin.x, origin.y};
        p.vel = Vector2{std::cos(angle), std::sin(angle)} * speed;
        p.age = 0;
        // The floor keeps life above zero, as Collect divides by it.
        p.life = std::max(0.01f, Mathf::LerpUnclamped(lifetimeMin, lifetimeMax, NextUnit()));
        p.color = burstColor;
    }
}

int ParticleBurst::aliveCount() const {
    int n = 0;
    for (const Particle& p : pool_)
        n += p.age < p.life;
    return n;
}

void ParticleBurst::Clear() {
    for (Particle& p : pool_)
        p.age = p.life = 0;
}

void ParticleBurst::Update() {
    const float dt = Time::deltaTime;
    PointBounds box;
    for (Particle& p : pool_) {
        if (p.age >= p.life) continue;
        p.age += dt;
        // Velocity changes before position: from rest, with gravity -9.8 and dt 0.1, the first
        // step falls 0.098.
        p.vel += gravity * dt;
        p.pos += p.vel * dt;
        box.Add(p.pos);
    }
    if (box.empty) box.Add(Vector2(transform().position()));
    lo_ = box.min;
    hi_ = box.max;
}

Bounds ParticleBurst::bounds() const {
    // The box holds particle centres; half the larger size on each side covers their squares.
    const float pad = std::max(startSize, endSize);
    return {{(lo_.x + hi_.x) / 2, (lo_.y + hi_.y) / 2, 0},
            {hi_.x - lo_.x + pad, hi_.y - lo_.y + pad, 0}};
}

void ParticleBurst::Collect(DrawListBuilder& b) {
    const Texture* tex = sprite && sprite->texture() ? sprite->texture().get() : nullptr;
    const float u0 = sprite ? sprite->u0() : 0, u1 = sprite ? sprite->u1() : 1;
    const float v0 = sprite ? sprite->v0() : 0, v1 = sprite ? sprite->v1() : 1;
    // Particle positions are already in world space, so the object's own transform is not applied
    // and sparks stay behind when it moves.
    const Affine2D& m = b.toScreen();
    for (const Particle& p : pool_) {
        if (p.age >= p.life) continue;
        const float t = p.age / p.life;
        // Sizes 0.25 to 0.05 at half life give 0.15, so half is 0.075.
        const float half = Mathf::LerpUnclamped(startSize, endSize, t) * 0.5f;
        if (half <= 0) continue;
        Color c = p.color;
        if (fade) c.a *= 1.0f - t;
        const Vector2 corners[4] = {
            m.Apply(p.pos + Vector2{-half, half}), m.Apply(p.pos + Vector2{half, half}),
            m.Apply(p.pos + Vector2{half, -half}), m.Apply(p.pos + Vector2{-half, -half})};
        b.Quad(this, tex, nullptr, corners, u0, v0, u1, v1, c);
    }
}

void ParticleBurst::Serialize(Fields& f) {
    std::string spriteName;
    f("sprite", spriteName)("color", color)("speedMin", speedMin)("speedMax", speedMax)(
        "lifetimeMin", lifetimeMin)("lifetimeMax", lifetimeMax)("gravity", gravity)(
        "startSize", startSize)("endSize", endSize)("fade", fade)("maxParticles", maxParticles);
    // The pool is allocated whole, so the count is held to what a burst can show.
    if (maxParticles < 1 || maxParticles > kMaxParticles)
        f.Fail("maxParticles", "must be from 1 to " + std::to_string(kMaxParticles));
    if (!spriteName.empty()) sprite = Sprite::Load(spriteName);
    // Made with the object: a pooled burst wakes on its first showing, in play.
    pool_.assign(static_cast<size_t>(std::max(1, maxParticles)), Particle{});
    SerializeRenderer(f);
}

}  // namespace engine
