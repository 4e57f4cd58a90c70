/*
 * Draws a jagged bolt between two points, reshaped every frame, and removes it after kLifetime
 * seconds. StartLight runs two coroutines side by side: Bolt loops with no exit of its own, and
 * KillLater ends it by switching off or destroying the object. Kill and OnDisable clear both
 * handles, so a later StartLight does not stop coroutines of an earlier use.
 */
#include "specials/Lightning.h"

#include <cmath>

#include "engine/ComponentFactory.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/render/LineRenderer.h"

using namespace engine;

PONDLET_REGISTER_COMPONENT(Lightning)

namespace {
// Gradient noise on an integer lattice with a fixed hash: the same point gives the same value.
float Gradient(int ix, int iy, float dx, float dy) {
    std::uint32_t h =
        static_cast<std::uint32_t>(ix) * 374761393u + static_cast<std::uint32_t>(iy) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    const float a = static_cast<float>(h & 0xFFFFu) / 65535.0f * 6.2831853f;
    return std::cos(a) * dx + std::sin(a) * dy;
}
float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}
}  // namespace

float Lightning::PerlinNoise(float x, float y) {
    // Rounds down rather than towards zero, which keeps the fraction within 0 to 1 for negative
    // input: x -0.25 gives x0 -1 and fx 0.75.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const float u = Fade(fx), v = Fade(fy);
    const float a = Gradient(x0, y0, fx, fy), b = Gradient(x0 + 1, y0, fx - 1, fy);
    const float c = Gradient(x0, y0 + 1, fx, fy - 1), d = Gradient(x0 + 1, y0 + 1, fx - 1, fy - 1);
    const float n = Mathf::Lerp(Mathf::Lerp(a, b, u), Mathf::Lerp(c, d, u), v);
    return Mathf::Clamp01(0.5f + n);
}

void Lightning::Serialize(Fields& f) {
    f("amplitude", amplitude)("perlin", perlin)("jitter", jitter);
}

void Lightning::SetLight(Vector2 position1, Vector2 position2) {
    pos1 = position1;
    pos2 = position2;
    StartLight();
}

void Lightning::StartLight() {
    if (!line) line = GetComponent<LineRenderer>();
    // Without stopping both, an earlier countdown would cut the new bolt short and two loops would
    // draw at once.
    if (bolt_) StopCoroutine(bolt_);
    if (kill_) StopCoroutine(kill_);
    bolt_ = StartCoroutine(Bolt());
    kill_ = StartCoroutine(KillLater());
}

Routine Lightning::KillLater() {
    co_await WaitForSeconds(kLifetime);
    Kill();
}

Routine Lightning::Bolt() {
    while (true) {
        if (posList.size() != static_cast<size_t>(kPoints)) posList.assign(kPoints, Vector2{});
        if (line) line->SetPositionCount(kPoints);
        const Vector2 along = pos2 - pos1;
        // Jagged across the bolt, whatever its direction.
        const Vector2 across =
            along.magnitude() > 1e-5f ? Vector2{-along.y, along.x}.normalized() : Vector2{0, 1};
        for (int i = 0; i < kPoints; ++i) {
            const float t = Mathf::Clamp01(static_cast<float>(i) / static_cast<float>(kPoints));
            Vector2 p = pos1 + along * t;
            if (perlin) {
                const float n = PerlinNoise(Random::Range(0.0f, 1.0f), Random::Range(0.0f, 1.0f));
                // The noise is never negative, so the draw from -1 to 1 picks the side: noise 0.5,
                // draw -1 and jitter 1 shift the point by -1.
                p = p + across * (n * Random::Range(-1.0f, 1.0f) * jitter * 2.0f);
            }
            posList[static_cast<size_t>(i)] = p;
            if (line) line->SetPosition(i, {p.x, p.y, 0});
        }
        posList.front() = pos1;
        posList.back() = pos2;
        co_await EndOfFrame();
    }
}

void Lightning::Kill() {
    bolt_ = {};
    kill_ = {};
    if (pooled)
        gameObject()->SetActive(false);
    else
        GameObject::Destroy(gameObject());
}

void Lightning::OnDisable() {
    bolt_ = {};
    kill_ = {};
}
