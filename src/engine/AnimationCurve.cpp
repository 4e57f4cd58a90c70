/*
 * Evaluates a curve through keys sorted by time. The constructor, AddKey and Serialize each sort
 * again after changing the keys, because Evaluate relies on that order to clamp at the ends and to
 * find the segment around a time.
 */
#include "engine/AnimationCurve.h"

#include <algorithm>

#include "engine/Fields.h"

namespace engine {

void Keyframe::Serialize(Fields& f) {
    f("time", time)("value", value)("inTangent", inTangent)("outTangent", outTangent);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::sort(keys_.begin(), keys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time would divide by zero, so they get a flat slope.
    float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

void AnimationCurve::AddKey(Keyframe key) {
    keys_.push_back(key);
    std::sort(keys_.begin(), keys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The clamps above leave a time strictly between the first and last key, so the loop stops at
    // the first key not before it, and the segment has a positive length.
    size_t i = 1;
    while (i < keys_.size() && keys_[i].time < time)
        ++i;
    return EvaluateSegment(keys_[i - 1], keys_[i], time);
}

float AnimationCurve::EvaluateSegment(const Keyframe& a, const Keyframe& b, float time) {
    if (time <= a.time) return a.value;
    if (time >= b.time) return b.value;
    float dt = b.time - a.time;
    if (dt <= 0.0f) return b.value;
    float t = (time - a.time) / dt;
    float t2 = t * t, t3 = t2 * t;
    // Hermite weights; the tangents are slopes per unit of time, hence the factor dt. With flat
    // tangents, values 0 to 10 and t = 0.25, h01 is 0.15625 and the result 1.5625.
    float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void AnimationCurve::Serialize(Fields& f) {
    f("keys", keys_);
    std::sort(keys_.begin(), keys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

}  // namespace engine
