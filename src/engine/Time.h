#pragma once
// Game time. Scaled time drives gameplay waits and tweens; unscaled time drives real-time waits.

namespace engine {

class Time {
  public:
    static float deltaTime;          ///< scaled duration of the current frame, seconds
    static float unscaledDeltaTime;  ///< real duration of the current frame, seconds
    static double time;              ///< scaled seconds since start
    static double unscaledTime;      ///< real seconds since start
    static float timeScale;          ///< 0 pauses gameplay; frames still run
    static long frameCount;          ///< frames begun since start
    static long physicsStepCount;    ///< physics steps run since start (none while paused)
    static float fixedDeltaTime;     ///< the fixed frame time of headless runs (1/60 s)

    /// Advances the clocks by one frame of `unscaledDt` real seconds.
    static void Advance(float unscaledDt);
    static void Reset();
};

}  // namespace engine
