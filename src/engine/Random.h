#pragma once
// The one source of randomness: seeded, so that a run with the same seed repeats exactly.
#include <cstdint>

#include "engine/Math.h"

namespace engine {

class Random {
  public:
    static void InitState(std::uint64_t seed);
    /// Back to the state of a process that was never seeded.
    static void Reset();
    /// Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Float in [min, max].
    static float Range(float min, float max);
    /// Float in [0, 1].
    static float value();
    static Vector2 insideUnitCircle();
    static std::uint32_t NextUInt();
};

}  // namespace engine
