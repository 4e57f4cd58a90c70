#pragma once
// The avatar's glide between two markers: one second on scaled time whatever the distance, in a
// straight line, then the finished callback.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

class WaypointsMover : public engine::Component {
  public:
    /// How long a glide takes, scaled seconds.
    static constexpr float kGlideSeconds = 1.0f;

    /// Places the avatar on `from` and glides it to `to`; `finished` runs once it has arrived.
    void Move(engine::Vector3 from, engine::Vector3 to, std::function<void()> finished);
    /// Places the avatar at once, ending any glide without its callback.
    void Place(engine::Vector3 at);
    bool isRunning() const { return running_; }

  private:
    engine::Routine Glide(engine::Vector3 from, engine::Vector3 to);

    bool running_ = false;
    std::function<void()> finished_;
    engine::RoutineHandle glide_;
};
