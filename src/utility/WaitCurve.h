#pragma once
// Drives a 2D value along two curves over time, on the owner component's frames.
#include <functional>
#include <memory>

#include "engine/AnimationCurve.h"
#include "engine/Math.h"
#include "utility/CurveYield.h"

namespace engine {
class Component;
}

namespace Utility {

class WaitCurve : public CurveYield {
  public:
    using Update = std::function<void(float x, float y)>;
    using StepCondition = std::function<bool(float elapsed)>;

    /// Starts at once on `owner`'s routines. The duration is the later of the two curves' last
    /// keys. Each frame: the step callback fires once, the first time `stepCondition` holds for
    /// the elapsed time; then `update` gets both curves' values at the elapsed time.
    /// The object must stay alive until it has finished (hold it in a shared_ptr: Start does).
    /// Without an owner it finishes at once: no update, onFinished and OnFinished are raised
    /// before Start returns.
    static std::shared_ptr<WaitCurve> Start(engine::Component* owner, engine::AnimationCurve curveX,
                                            engine::AnimationCurve curveY, Update update,
                                            StepCondition stepCondition = nullptr,
                                            std::function<void()> stepCallback = nullptr,
                                            std::function<void()> onFinished = nullptr);

    /// 0 until the step callback fired, then the elapsed time at which it fired.
    float lastStep = 0.0f;
    /// Whether the step fired: a step that fires at elapsed time 0 must not fire again.
    bool stepFired = false;

  private:
    engine::Routine Run(std::shared_ptr<WaitCurve> self);
    engine::AnimationCurve curveX_, curveY_;
    Update update_;
    StepCondition stepCondition_;
    std::function<void()> stepCallback_, onFinished_;
};

/// Eases a 2D value from `from` to `to` in `duration` seconds (smooth start and end).
class WaitNoCurve : public CurveYield {
  public:
    static std::shared_ptr<WaitNoCurve> Start(engine::Component* owner, engine::Vector2 from,
                                              engine::Vector2 to, float duration,
                                              WaitCurve::Update update);
};

}  // namespace Utility
