/*
 * Runs a 2D value along two curves as a coroutine on the owner component. Start stores the curves
 * and callbacks and launches Run, which updates once a frame and raises the finish notifications
 * at the end. WaitNoCurve wraps such a run with two ease curves and passes its end on to its own
 * waiters.
 */
#include "utility/WaitCurve.h"

#include <cmath>

#include "engine/Component.h"
#include "engine/Time.h"

using namespace engine;

namespace Utility {

std::shared_ptr<WaitCurve> WaitCurve::Start(Component* owner, AnimationCurve curveX,
                                            AnimationCurve curveY, Update update,
                                            StepCondition stepCondition,
                                            std::function<void()> stepCallback,
                                            std::function<void()> onFinished) {
    auto w = std::make_shared<WaitCurve>();
    w->curveX_ = std::move(curveX);
    w->curveY_ = std::move(curveY);
    w->update_ = std::move(update);
    w->stepCondition_ = std::move(stepCondition);
    w->stepCallback_ = std::move(stepCallback);
    w->onFinished_ = std::move(onFinished);
    if (!owner) {
        // Nothing to run it on (the object went away): done at once, so no awaiter hangs.
        if (w->onFinished_) w->onFinished_();
        w->Finished();
        return w;
    }
    w->stopWait = true;
    // The shared pointer passed in lives in the coroutine frame, so the wait survives even if the
    // caller drops the returned one.
    owner->StartCoroutine(w->Run(w));
    return w;
}

Routine WaitCurve::Run(std::shared_ptr<WaitCurve> self) {
    const float duration = std::max(curveX_.lastTime(), curveY_.lastTime());
    float elapsed = 0.0f;
    for (;;) {
        // Checked before time advances, so the first test sees elapsed 0.
        if (stepCondition_ && !stepFired && stepCondition_(elapsed)) {
            stepFired = true;
            lastStep = elapsed;
            if (stepCallback_) stepCallback_();
        }
        // Time advances before the update, and the end is tested after it. With a duration of 1
        // and frames of 0.4, the updates come at 0.4, 0.8 and 1.2, so the last one may overshoot
        // the final key.
        elapsed += Time::deltaTime;
        float x = curveX_.Evaluate(elapsed), y = curveY_.Evaluate(elapsed);
        if (!std::isnan(elapsed) && !std::isnan(x) && !std::isnan(y) && update_) update_(x, y);
        co_await EndOfFrame();
        if (elapsed >= duration) break;
    }
    // Cleared before the callbacks, so code they run already sees the wait as over.
    stopWait = false;
    if (onFinished_) onFinished_();
    Finished();
    (void)self;  // kept alive until the routine ends
}

std::shared_ptr<WaitNoCurve> WaitNoCurve::Start(Component* owner, Vector2 from, Vector2 to,
                                                float duration, WaitCurve::Update update) {
    auto w = std::make_shared<WaitNoCurve>();
    // Must be set before the inner wait starts: without an owner the finish callback runs inside
    // that call and clears the flag, and setting it afterwards would undo this.
    w->stopWait = true;
    // The inner wait holds the outer one alive through its finish callback.
    WaitCurve::Start(owner, AnimationCurve::EaseInOut(0, from.x, duration, to.x),
                     AnimationCurve::EaseInOut(0, from.y, duration, to.y), std::move(update),
                     nullptr, nullptr, [w] {
                         w->stopWait = false;
                         w->Finished();
                     });
    return w;
}

}  // namespace Utility
