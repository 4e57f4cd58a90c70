#pragma once
// Tweens: values eased over time, advanced once per frame after Update.
//
//   Tweens::Scale(item->transform(), 1.2f, 0.15f).SetEase(Ease::OutBack).OnComplete([] {...});
//
// A tween on a transform dies quietly with its object. Handles stay safe after the tween ends.
#include <cstdint>
#include <functional>

#include "engine/Math.h"

namespace engine {

class Object;
class Transform;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce
};

/// Eased progress for t in [0, 1].
float EaseValue(Ease ease, float t);

enum class LoopType { Restart, Yoyo, Incremental };

class TweenHandle {
  public:
    TweenHandle() = default;
    TweenHandle(std::uint32_t index, std::uint32_t generation)
        : index_(index), generation_(generation) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    /// `loops` = -1 repeats forever.
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& OnComplete(std::function<void()> callback);
    /// Runs on unscaled time (keeps going while the game is paused).
    TweenHandle& SetUpdate(bool unscaled);
    /// Ties the tween to an object: it is killed when the object is destroyed.
    TweenHandle& SetTarget(const Object* target);

    bool IsActive() const;
    /// Stops the tween; with `complete` it jumps to its end and calls OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

  private:
    std::uint32_t index_ = 0xFFFFFFFFu;
    std::uint32_t generation_ = 0;
};

class Tweens {
  public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    /// The general form: from the getter's value when the tween starts (after its delay) to `to`.
    static TweenHandle To(Getter get, Setter set, Vector3 to, float duration);
    static TweenHandle To(std::function<float()> get, std::function<void(float)> set, float to,
                          float duration);

    static TweenHandle Move(Transform& t, Vector3 to, float duration);
    static TweenHandle LocalMove(Transform& t, Vector3 to, float duration);
    static TweenHandle Scale(Transform& t, Vector3 to, float duration);
    static TweenHandle Scale(Transform& t, float to, float duration);
    static TweenHandle Rotate(Transform& t, float toDegrees, float duration);
    /// Random jolts of up to `strength` around the start value, `vibrato` per second of the
    /// duration; `randomness` in degrees (0–180) spreads their directions; with `fadeOut` they
    /// shrink to nothing. The value returns to its start at the end.
    static TweenHandle ShakePosition(Transform& t, float duration, Vector3 strength,
                                     int vibrato = 10, float randomness = 90, bool fadeOut = true);
    static TweenHandle ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                                  float randomness = 90, bool fadeOut = true);
    /// Calls `callback` after `delay` seconds.
    static TweenHandle DelayedCall(float delay, std::function<void()> callback);

    /// Kills every tween tied to the object.
    static void Kill(const Object* target, bool complete = false);
    static void KillAll();
    /// Makes room for `tweens` running at once, so that a level's bursts do not allocate in
    /// play.
    static void Reserve(int tweens);
    static int ActiveCount();
    /// Advances every tween by this frame's time.
    static void Tick();
};

}  // namespace engine
