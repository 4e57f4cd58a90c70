#pragma once
// A flight's path along one axis through a fixed number of keys, evaluated as a curve of the same
// keys is. Kept in place: a flight sets new keys without making a curve, whose key list would be
// allocated at every flight.
#include <array>
#include <cstddef>

#include "engine/AnimationCurve.h"

template <std::size_t N>
struct FlightKeys {
    /// In time order.
    std::array<engine::Keyframe, N> keys{};

    float Evaluate(float time) const {
        if (time <= keys.front().time) return keys.front().value;
        if (time >= keys.back().time) return keys.back().value;
        std::size_t i = 1;
        while (i < N && keys[i].time < time)
            ++i;
        return engine::AnimationCurve::EvaluateSegment(keys[i - 1], keys[i], time);
    }
};
