/*
 * Keeps a scaled and a real clock in static state: Advance moves both once per frame, and Reset
 * puts back the starting values.
 */
#include "engine/Time.h"

namespace engine {

float Time::deltaTime = 0.0f;
float Time::unscaledDeltaTime = 0.0f;
double Time::time = 0.0;
double Time::unscaledTime = 0.0;
float Time::timeScale = 1.0f;
long Time::frameCount = 0;
long Time::physicsStepCount = 0;
float Time::fixedDeltaTime = 1.0f / 60.0f;

void Time::Advance(float unscaledDt) {
    unscaledDeltaTime = unscaledDt;
    // With timeScale 0.5, a 0.02 s frame adds 0.01 s of scaled time.
    deltaTime = unscaledDt * timeScale;
    time += deltaTime;
    unscaledTime += unscaledDt;
    ++frameCount;
}

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0.0f;
    time = unscaledTime = 0.0;
    timeScale = 1.0f;
    frameCount = 0;
    physicsStepCount = 0;
    fixedDeltaTime = 1.0f / 60.0f;
}

}  // namespace engine
