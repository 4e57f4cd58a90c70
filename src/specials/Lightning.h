#pragma once
// A short lightning bolt between two points: a jagged line that flickers every frame and is gone
// after half a second.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class LineRenderer;
}

class Lightning : public engine::Component {
  public:
    static constexpr int kPoints = 10;
    static constexpr float kLifetime = 0.5f;

    std::vector<engine::Vector2> posList = std::vector<engine::Vector2>(kPoints);
    engine::LineRenderer* line = nullptr;
    float amplitude = 5.0f;
    engine::Vector2 pos1, pos2;
    bool perlin = true;
    /// How far the jitter may throw a point off the straight path, world units.
    float jitter = 0.45f;
    /// Taken from the pool (goes back there) rather than made for one strike.
    bool pooled = false;

    void Serialize(engine::Fields& f) override;
    void OnDisable() override;

    /// Stores the ends and starts the bolt.
    void SetLight(engine::Vector2 position1, engine::Vector2 position2);
    void StartLight();
    /// Ends the bolt: back to the pool, or destroyed when it was made for one strike.
    void Kill();

    /// Smooth noise in [0, 1] at (x, y).
    static float PerlinNoise(float x, float y);

  private:
    engine::Routine Bolt();
    engine::Routine KillLater();
    engine::RoutineHandle bolt_, kill_;
};
