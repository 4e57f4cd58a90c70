#pragma once
// A curve of keys with tangents, evaluated as cubic Hermite segments and clamped at both ends.
#include <vector>

namespace engine {

class Fields;

struct Keyframe {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
    void Serialize(Fields& f);
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    /// Two keys with flat tangents: an ease in and out from (t0, v0) to (t1, v1).
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    /// The value at `time` of the one segment from key `a` to key `b` (a.time <= b.time), clamped
    /// at both ends: what Evaluate gives for a curve of these two keys, without making one.
    static float EvaluateSegment(const Keyframe& a, const Keyframe& b, float time);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }
    /// Time of the last key (0 for an empty curve).
    float lastTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    void AddKey(Keyframe key);
    void Serialize(Fields& f);

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
