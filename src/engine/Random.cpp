/*
 * Draws all its numbers from one global 64-bit state without a lock, so results depend on the
 * order of calls across the program, and threads must not draw at the same time.
 */
#include "engine/Random.h"

#include <cmath>

namespace engine {

namespace {
// PCG32: small, fast and the same on every platform.
const std::uint64_t kUnseeded = 0x853c49e6748fea9bULL;
std::uint64_t gState = kUnseeded;
const std::uint64_t kInc = 0xda3e39cb94b95bdbULL;
}  // namespace

void Random::InitState(std::uint64_t seed) {
    gState = 0;
    NextUInt();
    gState += seed;
    NextUInt();
}

void Random::Reset() {
    gState = kUnseeded;
}

std::uint32_t Random::NextUInt() {
    std::uint64_t old = gState;
    gState = old * 6364136223846793005ULL + kInc;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    // With rot = 0 the left shift would be 32, which is undefined; the mask makes it 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    auto span = static_cast<std::uint32_t>(maxExclusive - minInclusive);
    return minInclusive + static_cast<int>(NextUInt() % span);
}

float Random::value() {
    return static_cast<float>(NextUInt()) / 4294967295.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

Vector2 Random::insideUnitCircle() {
    float angle = value() * 2.0f * Mathf::PI;
    // The square root spreads points evenly over the area; a plain value() would crowd them near
    // the centre.
    float r = std::sqrt(value());
    return {std::cos(angle) * r, std::sin(angle) * r};
}

}  // namespace engine
